#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// Host automation made on threads that must never wait (the host's audio
// thread), in the order it was made, for the link's own sender to pass on.
// Its room is fixed, so adding never allocates, locks or waits; any number
// of threads may add, one at a time may take.
//
// When the ring is full a change is not lost: it is kept by where it goes
// (channel and NRPN number) with the value made, in a fixed table. Later
// changes to that destination join it there, the newest value standing for
// the ones before it, until it has gone out: none of them can wait in the
// ring behind it and arrive after it. A kept value goes out once every change
// queued before it has, and before those queued after it.
class AutomationQueue
{
public:
    // A change as the host made it: where it goes on the wire was settled
    // then, so a mode or channel change before it is sent cannot redirect it.
    struct Change
    {
        int address = 0;      // the parameter address, for the event
        int channel = 1;      // the link's channel count: base channel + layer
        int number = 0;       // the NRPN number as it goes on the wire
        int value = 0;
    };

    static constexpr int capacity = 4096;          // a power of two

    // Where a kept change may go: the 16 channels, and NRPN numbers below
    // this (every synthesizer parameter's).
    static constexpr int numKeptNumbers = 2048;

    AutomationQueue();

    // Any thread. False when the ring was full (or the destination already
    // had a value kept): the change is kept instead.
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

    // How many changes were ever added to the ring (or began to be): a taker
    // that stops there takes only what came before it, however fast more
    // arrive.
    size_t numAdded() const noexcept     { return addPosition.load(); }

    // How many were taken.
    size_t numTaken() const noexcept     { return takePosition.load(); }

    // A message to the synthesizer is about to be sent: values kept from now
    // on were made after it began. Returns its mark, for a Pass.
    int beginSend() noexcept;
    static constexpr int noSend = -1;

    // The mark the next message to begin will get.
    int nextSendMark() const noexcept;

    // One pass of the taker (one at a time: the caller serialises them): the
    // changes added before ring position before, in the order made. A value
    // kept for a full ring comes once every change queued before it has
    // been taken, before those queued after it. Before a message (sendMark
    // from beginSend), a destination whose values were all made after the
    // message began keeps them for after it; one whose newest value was,
    // gives it now (for the older values it stands for) and keeps it to give
    // again after the message. noSend takes every kept value in its place.
    class Pass
    {
    public:
        Pass (AutomationQueue& queue, size_t before, int sendMark);

        // False once every change before the pass's point is taken.
        bool next (Change& change);

    private:
        void takeDueKept (size_t taken);

        AutomationQueue& queue;
        const size_t before;
        const int sendMark;

        std::vector<Change> due;     // kept values whose place has come, in the order kept
        size_t nextDue = 0;
        size_t keptPlace;            // the ring position the next kept value waits for
        juce::uint32 keepsSeen = 0;  // new destinations kept when the table was last read
        bool looked = false;
    };

    // Something was added that is not taken yet, or a value is kept. Never
    // misses work added before it was asked (the adder's add and this look
    // are sequentially consistent); may see work another taker is just
    // taking.
    bool hasWork() const noexcept;

private:
    // A cell never spans two cache lines.
    struct alignas (32) Cell
    {
        std::atomic<size_t> sequence { 0 };
        Change change;
    };

    bool keepIfKept (const Change& change, int index) noexcept;
    void keep (const Change& change, int index) noexcept;
    static int keptIndexOf (const Change& change) noexcept;

    std::unique_ptr<Cell[]> cells;
    alignas (64) std::atomic<size_t> addPosition { 0 };
    alignas (64) std::atomic<size_t> takePosition { 0 };

    // Each destination's kept value in one word (see the .cpp), one bit a
    // destination for the taker to find them by, and how many are kept (at
    // least: it is raised before a value is kept and lowered after it is
    // taken).
    struct FreeZeroed { void operator() (void* p) const noexcept { std::free (p); } };
    std::unique_ptr<std::atomic<juce::uint64>[], FreeZeroed> kept;
    std::unique_ptr<std::atomic<juce::uint64>[]> keptBits;
    alignas (64) std::atomic<int> numKept { 0 };
    std::atomic<int> sendsBegun { 0 };
    std::atomic<juce::uint32> keepsBegun { 0 };   // destinations newly kept, ever

    JUCE_DECLARE_NON_COPYABLE (AutomationQueue)
};
