#include "link/AutomationQueue.h"

#include <thread>

// A bounded queue after the well-known sequence-numbered ring: each cell
// carries the position it is free for (adders) or filled at (taker).

static_assert ((AutomationQueue::capacity & (AutomationQueue::capacity - 1)) == 0, "capacity must be a power of two");

namespace
{
    // A mark's state in one word, so it changes at once: marked, the queue
    // position of its first mark and of its newest (31 bits each, counted
    // round: a mark never lags the taker by anything near that).
    constexpr juce::uint64 markedBit = (juce::uint64) 1 << 63;
    constexpr juce::uint32 positionMask = 0x7fffffff;

    juce::uint64 packMark (juce::uint32 first, juce::uint32 last) noexcept
    {
        return markedBit | ((juce::uint64) (first & positionMask) << 32) | (last & positionMask);
    }

    bool isMarked (juce::uint64 s) noexcept                  { return (s & markedBit) != 0; }
    juce::uint32 firstMarkOf (juce::uint64 s) noexcept        { return (juce::uint32) (s >> 32) & positionMask; }
    juce::uint32 lastMarkOf (juce::uint64 s) noexcept         { return (juce::uint32) s & positionMask; }

    // Every change before the mark's position has been taken.
    bool isReached (juce::uint32 mark, size_t taken) noexcept
    {
        return (((juce::uint32) taken - mark) & positionMask) < (positionMask >> 1);
    }

    // Where a marked change goes: address and number in 16 bits each, the
    // channel in 8; the value is not kept (its current value is sent).
    juce::uint64 packTarget (const AutomationQueue::Change& c) noexcept
    {
        return ((juce::uint64) (juce::uint16) c.address << 32)
             | ((juce::uint64) (juce::uint8) c.channel << 16)
             | (juce::uint64) (juce::uint16) c.number;
    }

    AutomationQueue::Change unpackTarget (int hostIndex, juce::uint64 packed) noexcept
    {
        AutomationQueue::Change c;
        c.hostIndex = hostIndex;
        c.address = (int) (juce::int16) (juce::uint16) (packed >> 32);
        c.channel = (int) (juce::uint8) (packed >> 16);
        c.number = (int) (juce::int16) (juce::uint16) packed;
        return c;
    }
}

AutomationQueue::AutomationQueue()
    : cells (std::make_unique<Cell[]> ((size_t) capacity))
{
    for (size_t i = 0; i < (size_t) capacity; ++i)
        cells[i].sequence.store (i, std::memory_order_relaxed);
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

bool AutomationQueue::popBefore (Change& change, size_t before) noexcept
{
    while (numTaken() < before)
    {
        if (pop (change, before))
            return true;

        std::this_thread::yield();
    }

    return false;
}

bool AutomationQueue::hasWork() const noexcept
{
    // The taken count read first: a stale one only makes work look pending.
    const auto taken = takePosition.load();
    return addPosition.load() != taken || anyMarked.load();
}

int AutomationQueue::takeMarked (const std::function<void (const Change&)>& send)
{
    if (! anyMarked.exchange (false))
        return 0;

    const auto taken = numTaken();
    int sent = 0;
    bool left = false;

    for (int i = 0; i < numHostIndices; ++i)
    {
        auto& state = markStates[(size_t) i];
        auto s = state.load();

        if (! isMarked (s))
            continue;

        if (! isReached (firstMarkOf (s), taken))
        {
            left = true;
            continue;
        }

        // Cleared, or kept for its newest mark, before its target is read:
        // a mark made meanwhile either is in what is read here or stays.
        for (;;)
        {
            const auto last = lastMarkOf (s);
            const auto next = isReached (last, taken) ? (juce::uint64) 0 : packMark (last, last);
            if (state.compare_exchange_weak (s, next))
            {
                left = left || next != 0;
                break;
            }
        }

        send (unpackTarget (i, markTargets[(size_t) i].load()));
        ++sent;
    }

    if (left)
        anyMarked.store (true);

    return sent;
}
