#include "link/AutomationQueue.h"

// A bounded queue after the well-known sequence-numbered ring: each cell
// carries the position it is free for (adders) or filled at (taker).

static_assert ((AutomationQueue::capacity & (AutomationQueue::capacity - 1)) == 0, "capacity must be a power of two");

AutomationQueue::AutomationQueue()
    : cells (std::make_unique<Cell[]> ((size_t) capacity))
{
    for (size_t i = 0; i < (size_t) capacity; ++i)
        cells[i].sequence.store (i, std::memory_order_relaxed);

    for (auto& m : marks)
        m.store (0, std::memory_order_relaxed);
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
            if (addPosition.compare_exchange_weak (pos, pos + 1, std::memory_order_relaxed))
            {
                // Sequentially consistent, as is hasReady's load: a sender
                // that checks for work after saying it sleeps either sees
                // this change or is seen sleeping by the adder's wake.
                cell.change = change;
                cell.sequence.store (pos + 1, std::memory_order_seq_cst);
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

    if (change.hostIndex >= 0 && change.hostIndex < numHostIndices)
    {
        marks[(size_t) change.hostIndex / 64].fetch_or ((juce::uint64) 1 << (change.hostIndex % 64));
        anyMarked.store (true);
    }

    return false;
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
    takePosition.store (pos + 1, std::memory_order_relaxed);
    return true;
}

bool AutomationQueue::isEmpty() const noexcept
{
    return ! anyMarked.load() && ! hasReady();
}

bool AutomationQueue::hasReady() const noexcept
{
    const auto pos = takePosition.load (std::memory_order_relaxed);
    return cells[pos & ((size_t) capacity - 1)].sequence.load (std::memory_order_seq_cst) == pos + 1;
}
