#include "link/AutomationQueue.h"
#include "midi/MidiChannel.h"

#include <algorithm>
#include <limits>
#include <new>
#include <thread>
#include <type_traits>

// A bounded queue after the well-known sequence-numbered ring: each cell
// carries the position it is free for (adders) or filled at (taker).

static_assert ((AutomationQueue::capacity & (AutomationQueue::capacity - 1)) == 0, "capacity must be a power of two");

namespace
{
    // A kept value's state in one word, so it changes at once: kept; the
    // value and the address it was made with; the ring position it waits
    // for (every change queued before it was first kept); and which sends
    // had begun when it was first kept and when its value was made (counted
    // round: a kept value never waits anything near that long).
    namespace KeptWord
    {
        using Word = juce::uint64;

        constexpr Word keptBit = (Word) 1 << 63;
        constexpr int valueShift = 49, addressShift = 38, dueShift = 19, firstShift = 8;
        constexpr Word valueMask = 0x3fff, addressMask = 0x7ff;
        constexpr juce::uint32 dueMask = 0x7ffff;

        Word pack (int value, int address, juce::uint32 due, juce::uint8 firstMade, juce::uint8 lastMade) noexcept
        {
            return keptBit
                 | (((Word) value & valueMask) << valueShift)
                 | (((Word) address & addressMask) << addressShift)
                 | ((Word) (due & dueMask) << dueShift)
                 | ((Word) firstMade << firstShift)
                 | (Word) lastMade;
        }

        bool isKept (Word s) noexcept                   { return (s & keptBit) != 0; }
        int valueOf (Word s) noexcept                   { return (int) ((s >> valueShift) & valueMask); }
        int addressOf (Word s) noexcept                 { return (int) ((s >> addressShift) & addressMask); }
        juce::uint32 dueOf (Word s) noexcept            { return (juce::uint32) (s >> dueShift) & dueMask; }
        juce::uint8 firstMadeOf (Word s) noexcept       { return (juce::uint8) (s >> firstShift); }
        juce::uint8 lastMadeOf (Word s) noexcept        { return (juce::uint8) s; }

        // The newest value joins the one kept: it now stands for both.
        Word withNewest (Word s, int value, int address, juce::uint8 made) noexcept
        {
            return pack (value, address, dueOf (s), firstMadeOf (s), made);
        }

        // Every change before its place in the ring has been taken.
        bool isDue (Word s, size_t taken) noexcept
        {
            return (((juce::uint32) taken - dueOf (s)) & dueMask) < (dueMask >> 1);
        }

        // Made once the send with this mark had begun.
        bool madeSince (juce::uint8 made, int sendMark) noexcept
        {
            return (juce::int8) (juce::uint8) (made - (juce::uint8) sendMark) >= 0;
        }
    }

    constexpr int numKeptSlots = 16 * AutomationQueue::numKeptNumbers;
    constexpr int numKeptWords = numKeptSlots / 64;

    // The table starts zeroed, as the system hands out fresh memory, so an
    // instance pays for the pages a full queue touches, not for all of them.
    std::atomic<juce::uint64>* zeroedKeptTable()
    {
        static_assert (std::is_trivially_default_constructible_v<std::atomic<juce::uint64>>
                       && std::is_trivially_destructible_v<std::atomic<juce::uint64>>);

        auto* memory = std::calloc ((size_t) numKeptSlots, sizeof (std::atomic<juce::uint64>));
        if (memory == nullptr)
            throw std::bad_alloc();

        // Default-initialised: no store, the zeros stay.
        auto* table = static_cast<std::atomic<juce::uint64>*> (memory);
        for (int i = 0; i < numKeptSlots; ++i)
            new (table + i) std::atomic<juce::uint64>;
        return table;
    }
}

AutomationQueue::AutomationQueue()
    : cells (std::make_unique<Cell[]> ((size_t) capacity)),
      kept (zeroedKeptTable()),
      keptBits (std::make_unique<std::atomic<juce::uint64>[]> ((size_t) numKeptWords))
{
    for (size_t i = 0; i < (size_t) capacity; ++i)
        cells[i].sequence.store (i, std::memory_order_relaxed);
}

int AutomationQueue::keptIndexOf (const Change& change) noexcept
{
    // Keyed by the channel on the wire: two link channels past 16 are one.
    if (change.number < 0 || change.number >= numKeptNumbers)
        return -1;

    return (clampedMidiChannel (change.channel) - 1) * numKeptNumbers + change.number;
}

bool AutomationQueue::push (const Change& change) noexcept
{
    // A destination with a value kept takes its later values too, so none of
    // them waits in the ring behind the kept one and arrives after it.
    if (numKept.load() > 0)
        if (const int index = keptIndexOf (change); index >= 0 && keepIfKept (change, index))
            return false;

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

    const int index = keptIndexOf (change);
    jassert (index >= 0);   // every parameter's number is below numKeptNumbers

    if (index >= 0)
        keep (change, index);

    return false;
}

bool AutomationQueue::keepIfKept (const Change& change, int index) noexcept
{
    using namespace KeptWord;
    auto& word = kept[(size_t) index];
    const auto made = (juce::uint8) sendsBegun.load();
    auto s = word.load();

    while (isKept (s))
        if (word.compare_exchange_weak (s, withNewest (s, change.value, change.address, made)))
            return true;

    return false;
}

void AutomationQueue::keep (const Change& change, int index) noexcept
{
    using namespace KeptWord;
    jassert (change.value >= 0 && (Word) change.value <= valueMask);
    jassert (change.address >= 0 && (Word) change.address <= addressMask);

    auto& word = kept[(size_t) index];
    const auto due = (juce::uint32) addPosition.load();    // after every change queued so far
    const auto made = (juce::uint8) sendsBegun.load();

    // Counted first: a taker that finds the value and lowers the count
    // never takes the count below what is kept.
    numKept.fetch_add (1);

    auto s = word.load();
    while (! word.compare_exchange_weak (s, isKept (s) ? withNewest (s, change.value, change.address, made)
                                                      : pack (change.value, change.address, due, made, made)))
    {
    }

    if (isKept (s))
    {
        numKept.fetch_sub (1);   // joined a value kept already
    }
    else
    {
        keptBits[(size_t) (index / 64)].fetch_or ((Word) 1 << (index % 64));
        keepsBegun.fetch_add (1);
    }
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

int AutomationQueue::beginSend() noexcept
{
    return (sendsBegun.fetch_add (1) + 1) & 0xff;
}

bool AutomationQueue::hasWork() const noexcept
{
    // The taken count read first: a stale one only makes work look pending.
    const auto taken = takePosition.load();
    return addPosition.load() != taken || numKept.load() != 0;
}

int AutomationQueue::nextSendMark() const noexcept
{
    return (sendsBegun.load() + 1) & 0xff;
}

//==============================================================================
AutomationQueue::Pass::Pass (AutomationQueue& q, size_t pointBefore, int mark)
    : queue (q), before (pointBefore), sendMark (mark), keptPlace (std::numeric_limits<size_t>::max())
{
}

bool AutomationQueue::Pass::next (Change& change)
{
    for (;;)
    {
        if (nextDue < due.size())
        {
            change = due[nextDue++];
            return true;
        }

        // The kept values are looked at once a pass, when the ring is taken
        // up to the place the next one waits for, and when another
        // destination was kept meanwhile.
        const auto taken = queue.numTaken();
        const auto keeps = queue.keepsBegun.load();

        if (queue.numKept.load() > 0 && (! looked || taken >= keptPlace || keeps != keepsSeen))
        {
            looked = true;
            keepsSeen = keeps;
            takeDueKept (taken);

            if (! due.empty())
                continue;
        }

        if (queue.popBefore (change, std::min (before, keptPlace)))
            return true;

        if (keptPlace > queue.numTaken())
            return false;
    }
}

void AutomationQueue::Pass::takeDueKept (size_t taken)
{
    using namespace KeptWord;

    due.clear();
    nextDue = 0;
    keptPlace = std::numeric_limits<size_t>::max();

    // Each value with the ring position it waited for, to give them in the
    // order they were kept.
    std::vector<std::pair<size_t, Change>> found;

    for (int w = 0; w < numKeptWords; ++w)
    {
        auto& bitsWord = queue.keptBits[(size_t) w];
        if (bitsWord.load() == 0)
            continue;

        // The bits taken are put back for every value still kept, even when
        // something throws.
        struct PutBack
        {
            std::atomic<Word>& to;
            Word bits = 0;
            ~PutBack()    { if (bits != 0) to.fetch_or (bits); }
        } left { bitsWord, bitsWord.exchange (0) };

        for (auto bits = left.bits; bits != 0; bits &= bits - 1)
        {
            const int b = __builtin_ctzll (bits);
            const auto bit = (Word) 1 << b;
            const int index = w * 64 + b;
            auto& word = queue.kept[(size_t) index];
            auto s = word.load();

            for (;;)
            {
                if (! isKept (s))
                {
                    left.bits &= ~bit;
                    break;
                }

                // Not its turn yet: what was queued before it is still in the ring.
                if (! isDue (s, taken))
                {
                    keptPlace = std::min (keptPlace, taken + ((dueOf (s) - (juce::uint32) taken) & dueMask));
                    break;
                }

                // Before a message, all of it was made after the message began.
                if (sendMark != noSend && madeSince (firstMadeOf (s), sendMark))
                    break;

                // Before a message, a newest value made after it began goes
                // now for the older ones it stands for, and again after it.
                const bool again = sendMark != noSend && madeSince (lastMadeOf (s), sendMark);
                const auto next = again ? pack (valueOf (s), addressOf (s), dueOf (s), lastMadeOf (s), lastMadeOf (s)) : (Word) 0;

                if (word.compare_exchange_weak (s, next))
                {
                    if (! again)
                    {
                        left.bits &= ~bit;
                        queue.numKept.fetch_sub (1);
                    }

                    Change change;
                    change.channel = index / numKeptNumbers + 1;
                    change.number = index % numKeptNumbers;
                    change.address = addressOf (s);
                    change.value = valueOf (s);
                    found.push_back ({ taken - ((taken - dueOf (s)) & dueMask), change });
                    break;
                }
            }
        }
    }

    std::stable_sort (found.begin(), found.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    for (const auto& f : found)
        due.push_back (f.second);
}
