#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

// Host automation made on threads that must never wait (the host's audio
// thread), in the order it was made, for the link's own sender to pass on.
// Its room is fixed, so adding never allocates, locks or waits; any number
// of threads may add, one at a time may take. When it is full a change is not
// lost: its parameter is marked instead, with where it goes and the place in
// the queue it would have had, and the taker sends that parameter's current
// value once every change queued before the mark has gone out.
class AutomationQueue
{
public:
    // A change as the host made it: where it goes on the wire was settled
    // then, so a mode or channel change before it is sent cannot redirect it.
    struct Change
    {
        int hostIndex = 0;
        int address = 0;      // the parameter address, for the event
        int channel = 1;      // the link's channel count: base channel + layer
        int number = 0;       // the NRPN number as it goes on the wire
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

    // One taker at a time: the next change added before position before. A
    // change whose adder has taken its place but not written it yet is
    // waited for (the adder waits on nothing, so that is a moment); false
    // once every change before that position is taken.
    bool popBefore (Change& change, size_t before) noexcept;

    // How many changes were ever added (or began to be): a taker that stops
    // there takes only what came before it, however fast more arrive.
    size_t numAdded() const noexcept     { return addPosition.load(); }

    // How many were taken.
    size_t numTaken() const noexcept     { return takePosition.load(); }

    // The taker, once every change before position numTaken() has gone out:
    // calls send (change) for each marked parameter marked at or before that
    // position, its value field left for the caller to fill with the
    // parameter's current value. A parameter marked again after that
    // position stays marked for then. Returns how many were sent.
    int takeMarked (const std::function<void (const Change&)>& send);

    // Something was added that is not taken yet, or a parameter is marked.
    // Never misses work added before it was asked (the adder's add and this
    // look are sequentially consistent); may see work another taker is
    // just taking.
    bool hasWork() const noexcept;

private:
    struct Cell
    {
        std::atomic<size_t> sequence { 0 };
        Change change;
    };

    void mark (const Change& change) noexcept;

    std::unique_ptr<Cell[]> cells;
    alignas (64) std::atomic<size_t> addPosition { 0 };
    alignas (64) std::atomic<size_t> takePosition { 0 };

    // Each mark's state in one word (see the .cpp), and where it goes.
    std::array<std::atomic<juce::uint64>, numHostIndices> markStates {};
    std::array<std::atomic<juce::uint64>, numHostIndices> markTargets {};
    std::atomic<bool> anyMarked { false };

    JUCE_DECLARE_NON_COPYABLE (AutomationQueue)
};
