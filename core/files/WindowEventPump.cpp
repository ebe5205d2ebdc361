// The X headers come through JUCE's own, for its display connection; their
// macros stay in this file (it is compiled on its own, not in a batch).
#if defined (__linux__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include <juce_gui_basics/juce_gui_basics.h>

#include "files/WindowEventPump.h"

#if JUCE_LINUX
 // Runs a descriptor's handler of JUCE's event loop, as the plug-in wrapper
 // does for the host's run loop: the one way to run the X handler.
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

WindowEventPump::WindowEventPump()
{
   #if JUCE_LINUX
    // Short against a hand's pace, long against the time a look takes.
    startTimer (10);
   #endif
}

WindowEventPump::~WindowEventPump()
{
    stopTimer();
}

void WindowEventPump::timerCallback()
{
   #if JUCE_LINUX
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return;

    int waiting = 0, connection = -1;
    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        auto* x = juce::X11Symbols::getInstance();
        waiting = x->xEventsQueued (display, QueuedAlready);
        connection = x->xConnectionNumber (display);
    }

    if (waiting > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
   #endif
}
