#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <vector>

// The events for the GUI, handed from any thread to the message thread.
//
// Its room is fixed when it is built, so posting never allocates (the host's
// automation posts from the audio thread) and an editor that is never opened
// cannot make it grow. While there is room every event is kept, in order.
// When it is full, an event that a later one of the same code and c (address,
// note, controller or bank) supersedes is dropped: the latest value of each
// parameter and the latest of each status and mode event stay, in the order
// they were last posted. Only if every event left is the last of its kind does
// the oldest one go.
class MidiEventQueue
{
public:
    static constexpr int capacity = 8192;

    MidiEventQueue();

    // Any thread; never allocates.
    void post (juce::uint64 event) noexcept;

    // The events in order, and the queue emptied, in one step. The copy is
    // made outside the posters' lock.
    std::vector<juce::uint64> take();

    int size() const noexcept;

private:
    using Buffer = std::array<juce::uint64, capacity>;

    void makeRoom() noexcept;
    static int keyOf (juce::uint64 event) noexcept;

    // Codes below this limit are told apart by code and c; others are never
    // dropped in favour of a later event.
    static constexpr int keyedCodes = 64;
    static constexpr int numKeys = keyedCodes * 4096;

    mutable juce::CriticalSection lock;        // posters and the swap of buffers
    juce::CriticalSection takeLock;            // one taker at a time

    std::unique_ptr<Buffer> filling, spare;
    int count = 0;

    // One bit per (code, c), clear between compactions.
    std::unique_ptr<std::array<juce::uint64, numKeys / 64>> seen;

    JUCE_DECLARE_NON_COPYABLE (MidiEventQueue)
};
