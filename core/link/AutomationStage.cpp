/*
 * Keeps one waiting value per destination in a list ordered by arrival, with a map from
 * destination to list node so a newer value finds and replaces the older one at once.
 */
#include "link/AutomationStage.h"
#include "midi/MidiChannel.h"

int AutomationStage::destinationOf (const Change& change) noexcept
{
    // The channel scaled past any 14-bit number plus the number's low 14 bits, so channel 2 with
    // number 300 gives 2 × 16384 + 300 = 33068.
    return clampedMidiChannel (change.channel) * 16384 + (change.number & 0x3fff);
}

void AutomationStage::add (const Change& change)
{
    const int destination = destinationOf (change);

    if (auto found = byDestination.find (destination); found != byDestination.end())
    {
        *found->second = change;
        // splice moves the node without invalidating it, so the map's iterator stays valid.
        order.splice (order.end(), order, found->second);
        return;
    }

    byDestination.emplace (destination, order.insert (order.end(), change));
}

AutomationStage::Change AutomationStage::takeFront()
{
    jassert (! order.empty());
    const auto change = order.front();
    byDestination.erase (destinationOf (change));
    order.pop_front();
    return change;
}
