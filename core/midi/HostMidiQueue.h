#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <functional>

// Host-bound MIDI stamped with the millisecond counter; the block callback
// moves it into the host's buffer. Messages older than 500 ms are dropped
// whenever one is added. The owner's critical section guards every call.
class HostMidiQueue
{
public:
    using Clock = std::function<juce::uint32()>;

    static constexpr int maxAgeMs = 500;

    explicit HostMidiQueue (juce::CriticalSection& lockToUse);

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
    juce::int64 now();

    juce::CriticalSection& lock;
    juce::MidiBuffer queue;
    Clock clock;

    // The counter wraps every 49.7 days and a buffer position is an int, so
    // time is kept as 64-bit milliseconds, added up from wrap-proof counter
    // differences, and positions count from a base that moves forward.
    juce::uint32 lastCount = 0;
    juce::int64 elapsedMs = 0;
    juce::int64 positionBase = 0;
};
