#include <gtest/gtest.h>

// The X headers come through JUCE's own, for its display connection; this
// file is compiled on its own, not in a batch.
#if defined (__linux__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include <juce_gui_basics/juce_gui_basics.h>

#include "WindowRig.h"

#include "support/OpenWindows.h"

#include <functional>

#if JUCE_LINUX
// A click that Xlib read ahead reaches the window. Xlib reads the events
// that come before an answer the program waits for into its own queue: a
// click read so, with nothing on the connection after it, must still reach
// the control under it. It runs on a screen of its own (QV_OWN_SCREEN), with
// no other client's events to wake the window.
namespace WindowEventsOnScreen
{
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (! condition() && juce::Time::getMillisecondCounter() < end)
        {
            pumpMessages();
            juce::Thread::sleep (1);
        }
        return condition();
    }

    struct ClickCounter : juce::Component
    {
        void mouseDown (const juce::MouseEvent&) override     { ++downs; }
        void mouseUp (const juce::MouseEvent&) override       { ++ups; }
        int downs = 0, ups = 0;
    };

    // Sends the window a press and a release of the left button at the
    // point, as the server delivers a click, and waits for an answer of the
    // server: both are read into Xlib's queue, and the connection is empty.
    void clickReadAhead (juce::ComponentPeer& peer, juce::Point<int> at)
    {
        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        const auto window = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();
        const auto onScreen = peer.localToGlobal (at);

        juce::XWindowSystemUtilities::ScopedXLock xLock;

        for (const auto type : { ButtonPress, ButtonRelease })
        {
            XEvent event {};
            auto& button = event.xbutton;
            button.type = type;
            button.display = display;
            button.window = window;
            button.root = DefaultRootWindow (display);
            button.time = CurrentTime;
            button.x = at.x;
            button.y = at.y;
            button.x_root = onScreen.x;
            button.y_root = onScreen.y;
            button.state = type == ButtonPress ? 0 : Button1Mask;
            button.button = Button1;
            button.same_screen = True;
            XSendEvent (display, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        }

        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus (display, &focus, &revert);
    }
}

using namespace WindowEventsOnScreen;

TEST (WindowEventsOnScreenTest, AClickXlibReadAheadReachesTheEditor)
{
    if (juce::SystemStats::getEnvironmentVariable ("QV_OWN_SCREEN", {}).isEmpty()
        || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs a screen of its own";

    WindowRig rig;
    auto& editor = rig.openEditor();
    ClickCounter target;
    editor.addAndMakeVisible (target);
    target.setBounds (200, 200, 100, 100);
    editor.addToDesktop (0);
    editor.setVisible (true);

    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);

    // Once the window is up and has settled, the click.
    pumpUntil ([] { return false; }, 500);
    clickReadAhead (*peer, { 250, 250 });

    EXPECT_TRUE (pumpUntil ([&] { return target.downs == 1 && target.ups == 1; }))
        << "presses " << target.downs << ", releases " << target.ups;

    editor.removeChildComponent (&target);
}
#endif
