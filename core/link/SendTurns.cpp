#include "link/SendTurns.h"
#include "midi/MidiWire.h"

#include <algorithm>
#include <chrono>

juce::uint64 SendTurns::begin (Point& point)
{
    const std::lock_guard<std::mutex> sl (lock);
    point.before = queue.numAdded();
    point.mark = queue.beginSend();
    waiting.push_back ({ nextTurn, point });
    return nextTurn++;
}

void SendTurns::waitForTurn (juce::uint64 turn)
{
    // Each message before it waits for the device a bounded time; this bound
    // only keeps a fault elsewhere from holding the caller for ever.
    std::unique_lock<std::mutex> sl (lock);
    turnEnded.wait_for (sl, std::chrono::milliseconds (MidiWire::deviceWaitBoundMs), [&]
    {
        return waiting.empty() || waiting.front().first == turn;
    });
}

void SendTurns::end (juce::uint64 turn)
{
    {
        const std::lock_guard<std::mutex> sl (lock);
        waiting.erase (std::remove_if (waiting.begin(), waiting.end(), [turn] (const auto& w) { return w.first == turn; }),
                       waiting.end());
    }
    turnEnded.notify_all();
}

SendTurns::Point SendTurns::senderPoint() const
{
    const std::lock_guard<std::mutex> sl (lock);

    if (! waiting.empty())
        return waiting.front().second;

    // A message that begins after this has a later place and this mark.
    return { queue.numAdded(), queue.nextSendMark() };
}
