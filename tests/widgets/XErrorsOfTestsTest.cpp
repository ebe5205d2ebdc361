// The X error handler every unit-test process runs with: an error about
// another client's window (another test process's, gone while JUCE looks at
// it) is let pass, and an error a test causes on its own windows ends the
// process, as Xlib's handler does, so the test fails.
// Includes X11's headers: compiled outside the unity batches.
#if defined (__linux__)
#include <gtest/gtest.h>
#include <X11/Xlib.h>

namespace
{
    // A window made and destroyed by a client of its own, as another test
    // process's window comes and goes.
    ::Window windowOfAnotherClientThatWent()
    {
        Display* other = XOpenDisplay (nullptr);
        if (other == nullptr)
            return 0;

        const auto window = XCreateSimpleWindow (other, DefaultRootWindow (other), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow (other, window);
        XCloseDisplay (other);
        return window;
    }
}

TEST (XErrorsOfTests, OnlyThoseAboutAnotherClientsWindowPass)
{
    Display* own = XOpenDisplay (nullptr);
    if (own == nullptr)
        GTEST_SKIP() << "no display";

    const auto gone = windowOfAnotherClientThatWent();
    ASSERT_NE (gone, 0u);
    XWindowAttributes attributes {};
    EXPECT_EQ (XGetWindowAttributes (own, gone, &attributes), 0) << "the process goes on";

    // JUCE's threads run: the child process starts afresh.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT ({
        const auto window = XCreateSimpleWindow (own, DefaultRootWindow (own), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow (own, window);
        XGetWindowAttributes (own, window, &attributes);
    }, ::testing::ExitedWithCode (1), "BadWindow");

    XCloseDisplay (own);
}
#endif
