#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>

// Host automation made on threads that must never wait (the host's audio
// thread), in the order it was made, for the link's own sender to pass on.
// Its room is fixed, so adding never allocates, locks or waits; any number
// of threads may add, one at a time may take. When it is full a change is not
// lost: its parameter is marked instead, and the taker sends that
// parameter's current value once the queue is empty.
class AutomationQueue
{
public:
    struct Change
    {
        int hostIndex = 0;
        int address = 0;      // the parameter address the value goes to
        int value = 0;
    };

    static constexpr int capacity = 4096;          // a power of two
    static constexpr int numHostIndices = 800;

    AutomationQueue();

    // Any thread. False when it was full: the change's parameter is marked.
    bool push (const Change& change) noexcept;

    // One taker at a time (the caller serialises). False when nothing is
    // ready, or when the next change was added at or after position before
    // (see numAdded); a change whose adder has not finished yet holds back
    // the later ones, so the order is always kept.
    bool pop (Change& change, size_t before = ~(size_t) 0) noexcept;

    // How many changes were ever added (or began to be): a taker that stops
    // there takes only what came before it, however fast more arrive.
    size_t numAdded() const noexcept     { return addPosition.load(); }

    // Calls f (hostIndex) once for every marked parameter and clears the marks.
    template <typename Function>
    void takeMarked (Function&& f)
    {
        if (! anyMarked.exchange (false))
            return;

        for (size_t w = 0; w < marks.size(); ++w)
            for (auto bits = marks[w].exchange (0); bits != 0; bits &= bits - 1)
                f ((int) (w * 64) + __builtin_ctzll (bits));
    }

    // Nothing queued and nothing marked (a snapshot).
    bool isEmpty() const noexcept;

    // A change is ready to be taken (a snapshot; the taker's view).
    bool hasReady() const noexcept;

private:
    struct Cell
    {
        std::atomic<size_t> sequence { 0 };
        Change change;
    };

    std::unique_ptr<Cell[]> cells;
    alignas (64) std::atomic<size_t> addPosition { 0 };
    alignas (64) std::atomic<size_t> takePosition { 0 };

    std::array<std::atomic<juce::uint64>, (numHostIndices + 63) / 64> marks {};
    std::atomic<bool> anyMarked { false };

    JUCE_DECLARE_NON_COPYABLE (AutomationQueue)
};
