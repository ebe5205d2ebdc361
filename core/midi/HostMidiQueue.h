#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <functional>

// Host-bound MIDI stamped with the millisecond counter; the block callback
// moves it into the host's buffer. Messages older than 500 ms are dropped
// whenever one is added. The owner's critical section guards every call.
//
// The block callback runs on the host's audio thread, so nothing here
// allocates while holding the lock: the queue is a ring of fixed room (when
// it is full the oldest message makes way), and the block callback copies it
// out under the lock and fills the host's buffer after releasing it.
class HostMidiQueue
{
public:
    using Clock = std::function<juce::uint32()>;

    static constexpr int maxAgeMs = 500;
    static constexpr int capacity = 2048;

    explicit HostMidiQueue (juce::CriticalSection& lockToUse);

    // A channel message (up to three bytes); longer ones are not host-bound.
    void add (const juce::MidiMessage& message);
    void clear();
    bool isEmpty() const;
    int getNumEvents() const;

    // Replaces the host's MIDI with the queued messages, spread over the block
    // in proportion to their time stamps. A block of zero samples keeps them.
    void render (juce::MidiBuffer& hostBuffer, int numSamples);

    // Tests replace the millisecond counter.
    void setClock (Clock newClock);

private:
    struct Entry
    {
        juce::int64 timeMs = 0;
        juce::uint8 bytes[3] {};
        juce::uint8 size = 0;
    };

    using Ring = std::array<Entry, capacity>;

    juce::int64 now();
    const Entry& at (int i) const noexcept     { return ring[(size_t) ((head + i) % capacity)]; }
    void dropOldest() noexcept;

    juce::CriticalSection& lock;
    Clock clock;
    Ring ring;
    int head = 0, count = 0;

    // The block callback's copy of the ring, taken under the lock and read
    // after it; only the block callback touches it.
    Ring taken;

    // The counter wraps every 49.7 days, so time is kept as 64-bit
    // milliseconds, added up from wrap-proof counter differences.
    juce::uint32 lastCount = 0;
    juce::int64 elapsedMs = 0;
};
