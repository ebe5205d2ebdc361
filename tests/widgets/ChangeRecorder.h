#pragma once

#include <juce_events/juce_events.h>
#include <functional>
#include <vector>

#include "KelChangeQueue.h"

// What the message loop's next turn delivers from a broadcaster, now: a
// widget's queued reports, and JUCE's pending change message.
inline void deliverNow (juce::ChangeBroadcaster& broadcaster)
{
    if (auto* queue = dynamic_cast<KelReportQueue*> (&broadcaster))
        queue->deliverReports();

    broadcaster.dispatchPendingMessages();
}

// Listens like an owner: at delivery it reads a field of the sender (its
// change code, its state). deliver() hands over the coalesced message now,
// as the message loop would.
class ChangeRecorder : public juce::ChangeListener
{
public:
    ChangeRecorder (juce::ChangeBroadcaster& b, std::function<int()> readField = [] { return 0; })
        : broadcaster (b), read (std::move (readField))
    {
        broadcaster.addChangeListener (this);
    }

    ~ChangeRecorder() override    { broadcaster.removeChangeListener (this); }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        if (source == &broadcaster)
            heard.push_back (read());
    }

    // The fields read at delivery; empty when nothing was broadcast.
    std::vector<int> deliver()
    {
        heard.clear();
        deliverNow (broadcaster);
        return heard;
    }

private:
    juce::ChangeBroadcaster& broadcaster;
    std::function<int()> read;
    std::vector<int> heard;
};

using Codes = std::vector<int>;
