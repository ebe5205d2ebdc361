#include "midi/HostMidiQueue.h"
#include <cmath>

namespace
{
    // Far below the int limit: positions are moved down before they get near it.
    constexpr juce::int64 maxPosition = 1 << 30;
}

HostMidiQueue::HostMidiQueue (juce::CriticalSection& lockToUse)
    : lock (lockToUse),
      clock ([] { return juce::Time::getMillisecondCounter(); })
{
    // The audio thread must not allocate: reserve room for half a second of traffic.
    queue.ensureSize (8192);
    lastCount = clock();
}

void HostMidiQueue::setClock (Clock newClock)
{
    const juce::ScopedLock sl (lock);
    clock = std::move (newClock);
    lastCount = clock();
    queue.clear();
}

juce::int64 HostMidiQueue::now()
{
    // Unsigned subtraction: right across the counter's wrap.
    const auto count = clock();
    elapsedMs += (juce::int64) (juce::uint32) (count - lastCount);
    lastCount = count;
    return elapsedMs;
}

void HostMidiQueue::add (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (lock);
    const auto t = now();

    if (queue.isEmpty())
        positionBase = t;

    // Everything older than 500 ms goes, however long ago it was queued.
    const auto oldest = t - maxAgeMs - positionBase;
    if (oldest > (juce::int64) queue.getLastEventTime())
        queue.clear();
    else if (oldest > 0)
        queue.clear (0, (int) oldest);

    if (queue.isEmpty())
    {
        positionBase = t;
    }
    else if (t - positionBase > maxPosition)
    {
        // What is left is at most 500 ms old: it moves down to start at 0.
        const int first = queue.getFirstEventTime();
        juce::MidiBuffer moved;
        moved.ensureSize ((size_t) queue.data.size());
        for (const auto meta : queue)
            moved.addEvent (meta.data, meta.numBytes, meta.samplePosition - first);
        queue.swapWith (moved);
        positionBase += first;
    }

    queue.addEvent (message, (int) (t - positionBase));
}

void HostMidiQueue::clear()
{
    const juce::ScopedLock sl (lock);
    queue.clear();
}

bool HostMidiQueue::isEmpty() const
{
    const juce::ScopedLock sl (lock);
    return queue.isEmpty();
}

int HostMidiQueue::getNumEvents() const
{
    const juce::ScopedLock sl (lock);
    return queue.getNumEvents();
}

void HostMidiQueue::render (juce::MidiBuffer& hostBuffer, int numSamples)
{
    hostBuffer.clear();

    const juce::ScopedLock sl (lock);

    if (queue.isEmpty() || numSamples <= 0)
        return;

    const int first = queue.getFirstEventTime();
    const int last = queue.getLastEventTime();
    const double scale = (double) numSamples / (double) (last - first + 1);

    for (const auto meta : queue)
    {
        auto p = (int) std::nearbyint ((double) (meta.samplePosition - first) * scale);
        p = p < 0 ? 0 : juce::jmin (p, numSamples - 1);
        hostBuffer.addEvent (meta.data, meta.numBytes, p);
    }

    queue.clear();
}
