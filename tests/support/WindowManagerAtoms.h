#pragma once

// A bare X server (no window manager) lacks the window manager's atoms; JUCE
// only looks them up, and a window put on the screen then fails on them.
// They are made here, on a connection the caller holds for its run so the
// server keeps them. Includes X11's headers, whose macros must not reach
// other files: only a main includes it, outside the unity batches.
#if defined (__linux__)
 #include <X11/Xlib.h>
 #include <cstdlib>

class WindowManagerAtoms
{
public:
    WindowManagerAtoms()
    {
        if (auto* name = std::getenv ("DISPLAY"); name != nullptr && *name != 0)
            if ((display = XOpenDisplay (name)) != nullptr)
                for (auto* atom : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                    "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                    "_NET_WM_STATE_HIDDEN" })
                    XInternAtom (display, atom, False);
    }

    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

private:
    Display* display = nullptr;
};
#else
// No X server to prepare; held as on Linux.
class WindowManagerAtoms
{
public:
    WindowManagerAtoms() {}
    ~WindowManagerAtoms() {}
};
#endif
