#pragma once

#include <juce_events/juce_events.h>

// Hands the window system's events to JUCE when they would otherwise wait.
// On Linux, every request that waits for the X server's answer (JUCE asks
// whether a window has the focus, or looks for a paint's completion, from
// timers and messages as well as from its event handler) reads the events
// that came before the answer into Xlib's own queue. JUCE's handler runs
// when the connection has something to read, and it has nothing more: a
// click, a key or a focus change read that way waits until the next event
// comes, at times for good. While one of these lives (one per process is
// enough: share it), it looks at that queue every few milliseconds and runs
// JUCE's handler when events wait there. Elsewhere it does nothing.
class WindowEventPump : private juce::Timer
{
public:
    WindowEventPump();
    ~WindowEventPump() override;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE (WindowEventPump)
};
