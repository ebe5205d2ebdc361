/*
 * A locked queue of 64-bit event words. Each post appends to the filling buffer; when it is full,
 * makeRoom drops every older event that a newer one with the same key supersedes, or else the
 * oldest. take swaps the filling and spare buffers under the lock and copies the taken events out
 * of the spare. takeLock keeps a second take from swapping the spare buffer while one is still
 * copying.
 */
#include "link/MidiEventQueue.h"
#include "link/MidiStateEvent.h"

#include <cstring>

namespace
{
    // No event word has its top four bits set.
    constexpr juce::uint64 dropped = ~(juce::uint64) 0;
}

int MidiEventQueue::keyOf (juce::uint64 event) noexcept
{
    const int code = MidiStateEvent::code (event);
    // Keyed events fall into one slot per code and c field, for example code 2 with c 5 gives key
    // 8197; other codes return -1 and are never dropped as superseded.
    return code < keyedCodes ? code * 4096 + MidiStateEvent::c (event) : -1;
}

MidiEventQueue::MidiEventQueue()
    : filling (std::make_unique<Buffer>()),
      spare (std::make_unique<Buffer>()),
      seen (std::make_unique<std::array<juce::uint64, numKeys / 64>>())
{
    seen->fill (0);
}

void MidiEventQueue::post (juce::uint64 event) noexcept
{
    const juce::ScopedLock sl (lock);

    if (count == capacity)
        makeRoom();

    (*filling)[(size_t) count++] = event;
}

void MidiEventQueue::makeRoom() noexcept
{
    auto& events = *filling;
    auto& bits = *seen;

    // From the newest back: an event whose kind was already seen is superseded.
    for (int i = count; --i >= 0;)
    {
        const int key = keyOf (events[(size_t) i]);
        if (key < 0)
            continue;

        auto& word = bits[(size_t) key / 64];
        const auto bit = (juce::uint64) 1 << (key % 64);

        if ((word & bit) != 0)
            events[(size_t) i] = dropped;
        else
            word |= bit;
    }

    // Close the gaps, keeping the order, and clear the bits again.
    int kept = 0;
    // The seen bits must be all clear when makeRoom starts, so this pass clears every bit the
    // first pass set.
    for (int i = 0; i < count; ++i)
    {
        const auto e = events[(size_t) i];
        if (e == dropped)
            continue;

        const int key = keyOf (e);
        if (key >= 0)
            bits[(size_t) key / 64] &= ~((juce::uint64) 1 << (key % 64));

        events[(size_t) kept++] = e;
    }

    count = kept;

    // Nothing was superseded: the oldest event makes way.
    if (count == capacity)
    {
        std::memmove (events.data(), events.data() + 1, sizeof (juce::uint64) * (size_t) (capacity - 1));
        --count;
    }
}

std::vector<juce::uint64> MidiEventQueue::take()
{
    const juce::ScopedLock taking (takeLock);

    int taken = 0;
    {
        const juce::ScopedLock sl (lock);
        std::swap (filling, spare);
        taken = count;
        count = 0;
    }

    // After the swap the spare buffer holds what was posted, and count is zero again for new
    // posts.
    return std::vector<juce::uint64> (spare->begin(), spare->begin() + taken);
}

int MidiEventQueue::size() const noexcept
{
    const juce::ScopedLock sl (lock);
    return count;
}
