#pragma once

#include "link/AutomationQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>

// Messages to the synthesizer take the port in the order they began, and
// each settles, as it begins, what was made before it: the ring's place and
// the send's mark (AutomationQueue::beginSend), read together with its turn.
// The link's sender, between messages, takes nothing made after the oldest
// waiting message began, so such a change goes out after that message,
// whichever thread takes it.
class SendTurns
{
public:
    // What a taker may take: the ring before position before, and kept values
    // as a message with this mark would (AutomationQueue::Pass).
    struct Point
    {
        size_t before = 0;
        int mark = AutomationQueue::noSend;
    };

    explicit SendTurns (AutomationQueue& queueToMark) : queue (queueToMark) {}

    // A message begins: its point, and its turn for waitForTurn and end.
    juce::uint64 begin (Point& point);

    // Returns once every message that began before this one has ended, or
    // after MidiWire::deviceWaitBoundMs.
    void waitForTurn (juce::uint64 turn);

    void end (juce::uint64 turn);

    // How far the link's sender may take now.
    Point senderPoint() const;

private:
    AutomationQueue& queue;

    mutable std::mutex lock;
    std::condition_variable turnEnded;
    std::deque<std::pair<juce::uint64, Point>> waiting;   // in the order begun
    juce::uint64 nextTurn = 0;

    JUCE_DECLARE_NON_COPYABLE (SendTurns)
};
