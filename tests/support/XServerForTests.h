#pragma once

// What a test process needs of the X server it shares with other test
// processes, held for its run:
// - A bare server (no window manager) lacks the window manager's atoms; JUCE
//   only looks them up, and a window put on the screen then fails on them.
//   They are made here, on a connection held so the server keeps them.
// - Another process's window may go while JUCE looks at it (a window brought
//   to the front asks who has the focus). JUCE installs its lenient X error
//   handler only inside a JUCEApplication; Xlib's own ends the process.
// Includes X11's headers, whose macros must not reach other files: only a
// main includes it, outside the unity batches.
#if defined (__linux__)
 #include <X11/Xlib.h>
 #include <cstdlib>

class XServerForTests
{
public:
    XServerForTests()
    {
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

        if (auto* name = std::getenv ("DISPLAY"); name != nullptr && *name != 0)
            if ((display = XOpenDisplay (name)) != nullptr)
                for (auto* atom : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                    "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                    "_NET_WM_STATE_HIDDEN" })
                    XInternAtom (display, atom, False);
    }

    ~XServerForTests()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    XServerForTests (const XServerForTests&) = delete;
    XServerForTests& operator= (const XServerForTests&) = delete;

private:
    Display* display = nullptr;
};
#else
// No X server to prepare; held as on Linux.
class XServerForTests
{
public:
    XServerForTests() {}
    ~XServerForTests() {}
};
#endif
