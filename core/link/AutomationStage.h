#pragma once

#include "link/AutomationQueue.h"

#include <list>
#include <unordered_map>

// Host automation taken from the queue that waits for room in the output,
// one value per destination (the channel on the wire and the NRPN number).
// A newer value for a destination that waits takes the older one's place
// and moves to the back: the values go out in the order their newest were
// made, and never an older one after a newer one. The synth link guards it
// (the NRPN lock).
class AutomationStage
{
public:
    using Change = AutomationQueue::Change;

    void add (const Change& change);

    bool empty() const noexcept       { return order.empty(); }
    size_t size() const noexcept      { return order.size(); }

    // The value that waits longest; the stage must not be empty.
    Change takeFront();

private:
    static int destinationOf (const Change& change) noexcept;

    std::list<Change> order;
    std::unordered_map<int, std::list<Change>::iterator> byDestination;
};
