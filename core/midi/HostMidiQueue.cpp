/*
 * Each add stamps a one-to-three-byte message with a 64-bit millisecond time from now(), drops
 * stale or overflowing entries from the head, and writes at head + count. The ring's contents,
 * head, count and clock are all read and written under the owner's lock. render empties the ring
 * into taken under that lock, then places each message at a block position scaled from its stamp,
 * so the block's first and last stamps span the block.
 */
#include "midi/HostMidiQueue.h"
#include <cmath>

HostMidiQueue::HostMidiQueue (juce::CriticalSection& lockToUse)
    : lock (lockToUse),
      clock ([] { return juce::Time::getMillisecondCounter(); })
{
    // Starts the running time at zero: the first now() adds only what passed since construction.
    lastCount = clock();
}

void HostMidiQueue::setClock (Clock newClock)
{
    const juce::ScopedLock sl (lock);
    clock = std::move (newClock);
    // Rebased on the new clock so the next difference is never taken between two clocks; elapsedMs
    // carries on, and the queue starts empty.
    lastCount = clock();
    count = 0;
}

juce::int64 HostMidiQueue::now()
{
    // Unsigned subtraction: right across the counter's wrap.
    const auto c = clock();
    elapsedMs += (juce::int64) (juce::uint32) (c - lastCount);
    lastCount = c;
    return elapsedMs;
}

void HostMidiQueue::dropOldest() noexcept
{
    // Only moves the head; the slot is overwritten by a later add.
    head = (head + 1) % capacity;
    --count;
}

void HostMidiQueue::add (const juce::MidiMessage& message)
{
    const int size = message.getRawDataSize();
    if (size <= 0 || size > 3)
        return;

    const juce::ScopedLock sl (lock);
    const auto t = now();

    // Everything older than 500 ms goes, however long ago it was queued.
    while (count > 0 && at (0).timeMs < t - maxAgeMs)
        dropOldest();

    // Still full after the age check, so the oldest goes to keep the ring's room fixed.
    if (count == capacity)
        dropOldest();

    auto& e = ring[(size_t) ((head + count) % capacity)];
    e.timeMs = t;
    e.size = (juce::uint8) size;
    std::memcpy (e.bytes, message.getRawData(), (size_t) size);
    ++count;
}

void HostMidiQueue::clear()
{
    const juce::ScopedLock sl (lock);
    count = 0;
}

bool HostMidiQueue::isEmpty() const
{
    const juce::ScopedLock sl (lock);
    return count == 0;
}

int HostMidiQueue::getNumEvents() const
{
    const juce::ScopedLock sl (lock);
    return count;
}

void HostMidiQueue::render (juce::MidiBuffer& hostBuffer, int numSamples)
{
    hostBuffer.clear();

    int n = 0;
    {
        const juce::ScopedLock sl (lock);

        // Checked after the host's buffer is cleared, so a zero-length block sends nothing yet
        // leaves the queue intact.
        if (numSamples <= 0)
            return;

        for (; n < count; ++n)
            taken[(size_t) n] = at (n);
        count = 0;
    }

    if (n == 0)
        return;

    const auto first = taken[0].timeMs;
    const auto last = taken[(size_t) (n - 1)].timeMs;
    // The +1 keeps a lone message or equal stamps from dividing by zero. With stamps 100, 105 and
    // 110 over 512 samples, scale is 512 / 11, about 46.5, giving positions 0, 233 and 465.
    const double scale = (double) numSamples / (double) (last - first + 1);

    for (int i = 0; i < n; ++i)
    {
        const auto& e = taken[(size_t) i];
        auto p = (int) std::nearbyint ((double) (e.timeMs - first) * scale);
        // Rounding can reach numSamples when the span is short, so positions are held inside the
        // block.
        p = p < 0 ? 0 : juce::jmin (p, numSamples - 1);
        hostBuffer.addEvent (e.bytes, e.size, p);
    }
}
