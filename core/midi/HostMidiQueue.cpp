#include "midi/HostMidiQueue.h"
#include <cmath>

HostMidiQueue::HostMidiQueue (juce::CriticalSection& lockToUse)
    : lock (lockToUse),
      clock ([] { return juce::Time::getMillisecondCounter(); })
{
    // The audio thread must not allocate: reserve room for half a second of traffic.
    queue.ensureSize (8192);
    origin = clock();
}

void HostMidiQueue::setClock (Clock newClock)
{
    const juce::ScopedLock sl (lock);
    clock = std::move (newClock);
    origin = clock();
    queue.clear();
}

int HostMidiQueue::now() const
{
    // Relative to construction, so positions stay positive ints.
    return (int) (juce::uint32) (clock() - origin);
}

void HostMidiQueue::add (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (lock);
    const int t = now();
    queue.addEvent (message, t);

    const int oldest = t - maxAgeMs;
    if (oldest > 0)
        queue.clear (0, oldest);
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
