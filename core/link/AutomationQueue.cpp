#include "link/AutomationQueue.h"

// A bounded queue after the well-known sequence-numbered ring: each cell
// carries the position it is free for (adders) or filled at (taker).

static_assert ((AutomationQueue::capacity & (AutomationQueue::capacity - 1)) == 0, "capacity must be a power of two");

AutomationQueue::AutomationQueue()
    : cells (std::make_unique<Cell[]> ((size_t) capacity))
{
    for (size_t i = 0; i < (size_t) capacity; ++i)
        cells[i].sequence.store (i, std::memory_order_relaxed);

    for (auto& s : markStates)
        s.store (0, std::memory_order_relaxed);

    for (auto& t : markTargets)
        t.store (0, std::memory_order_relaxed);
}

bool AutomationQueue::push (const Change& change) noexcept
{
    constexpr auto mask = (size_t) capacity - 1;
    auto pos = addPosition.load (std::memory_order_relaxed);

    for (;;)
    {
        auto& cell = cells[pos & mask];
        const auto seq = cell.sequence.load (std::memory_order_acquire);
        const auto diff = (std::ptrdiff_t) seq - (std::ptrdiff_t) pos;

        if (diff == 0)
        {
            // Sequentially consistent, as is hasWork's look: a sender that
            // looks for work after saying it sleeps either sees this change
            // or is seen sleeping by the adder's wake.
            if (addPosition.compare_exchange_weak (pos, pos + 1))
            {
                cell.change = change;
                cell.sequence.store (pos + 1, std::memory_order_release);
                return true;
            }
        }
        else if (diff < 0)
        {
            break;   // full
        }
        else
        {
            pos = addPosition.load (std::memory_order_relaxed);
        }
    }

    mark (change);
    return false;
}

void AutomationQueue::mark (const Change& change) noexcept
{
    if (change.hostIndex < 0 || change.hostIndex >= numHostIndices)
        return;

    const auto i = (size_t) change.hostIndex;

    // Where it goes first, then the mark: a taker that clears the mark reads
    // the target after, so it never sends an older target for a newer mark.
    markTargets[i].store (packTarget (change));

    // Its place: after every change added so far.
    const auto here = (juce::uint32) addPosition.load();
    auto s = markStates[i].load();
    while (! markStates[i].compare_exchange_weak (s, isMarked (s) ? packMark (firstMarkOf (s), here)
                                                                     : packMark (here, here)))
    {
    }

    anyMarked.store (true);
}

bool AutomationQueue::pop (Change& change, size_t before) noexcept
{
    constexpr auto mask = (size_t) capacity - 1;
    const auto pos = takePosition.load (std::memory_order_relaxed);

    if (pos >= before)
        return false;
    auto& cell = cells[pos & mask];

    if (cell.sequence.load (std::memory_order_acquire) != pos + 1)
        return false;

    change = cell.change;
    cell.sequence.store (pos + (size_t) capacity, std::memory_order_release);
    takePosition.store (pos + 1);
    return true;
}

bool AutomationQueue::hasWork() const noexcept
{
    // The taken count read first: a stale one only makes work look pending.
    const auto taken = takePosition.load();
    return addPosition.load() != taken || anyMarked.load();
}

//==============================================================================
// Address and number take 16 bits each, the channel 8; the value is not kept
// (a marked parameter's current value is sent).
juce::uint64 AutomationQueue::packTarget (const Change& c) noexcept
{
    return ((juce::uint64) (juce::uint16) c.address << 32)
         | ((juce::uint64) (juce::uint8) c.channel << 16)
         | (juce::uint64) (juce::uint16) c.number;
}

AutomationQueue::Change AutomationQueue::unpackTarget (int hostIndex, juce::uint64 packed) noexcept
{
    Change c;
    c.hostIndex = hostIndex;
    c.address = (int) (juce::int16) (juce::uint16) (packed >> 32);
    c.channel = (int) (juce::uint8) (packed >> 16);
    c.number = (int) (juce::int16) (juce::uint16) packed;
    c.value = 0;
    return c;
}
