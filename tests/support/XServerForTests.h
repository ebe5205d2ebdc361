#pragma once

// What a test process needs of the X server it shares with other test
// processes, held for its run:
// - A bare server (no window manager) lacks the window manager's atoms; JUCE
//   only looks them up, and a window put on the screen then fails on them.
//   They are made here, on a connection held so the server keeps them.
// - Another process's window may go while JUCE looks at it (a window brought
//   to the front asks who has the focus), and Xlib's own error handler ends
//   the process for that. An error about a resource another client made is
//   ignored; every other error (one the test caused itself) still goes to
//   Xlib's handler, which reports it and ends the process, failing the test.
// Includes X11's headers, whose macros must not reach other files: only a
// main includes it, outside the unity batches.
#if defined (__linux__)
 #include <X11/Xlib.h>
 #include <X11/Xlibint.h>   // the connection's own range of resource ids
 #include <cstdlib>

class XServerForTests
{
public:
    XServerForTests()
    {
        xlibHandler() = XSetErrorHandler (handleError);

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

        XSetErrorHandler (xlibHandler());
    }

    XServerForTests (const XServerForTests&) = delete;
    XServerForTests& operator= (const XServerForTests&) = delete;

private:
    Display* display = nullptr;

    static XErrorHandler& xlibHandler()
    {
        static XErrorHandler handler = nullptr;
        return handler;
    }

    // The errors that name a resource, and whether that resource lies
    // outside the ids of the connection the request went on.
    static bool isAboutAnotherClientsResource (const Display& connection, const XErrorEvent& error)
    {
        switch (error.error_code)
        {
            case BadWindow: case BadPixmap: case BadCursor: case BadFont:
            case BadDrawable: case BadColor: case BadGC:
                return (error.resourceid & ~connection.resource_mask) != connection.resource_base;
            default:
                return false;
        }
    }

    static int handleError (Display* connection, XErrorEvent* error)
    {
        if (isAboutAnotherClientsResource (*connection, *error))
            return 0;

        return xlibHandler() (connection, error);
    }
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
