#pragma once

#include <juce_events/juce_events.h>
#include <vector>

// The change broadcaster of a widget that reports codes. JUCE's change
// messages coalesce: a widget that kept one change code and broadcast would
// let a later code overwrite an earlier one before the owner heard it (a
// press and the first drag moves that reach the window in one go lose the
// press). Here every report is queued with the fields the owner reads for
// it, and the next delivery hands them all over, oldest first: before each
// one the widget puts that report's fields back, so owners keep reading the
// widget's public fields as they always did.
//
// A widget derives from this instead of juce::ChangeBroadcaster, calls
// postReport where it would have set its fields and broadcast, and writes
// restoreReport. A plain sendChangeMessage still works as before.
template <typename Report>
class KelChangeQueue : public juce::ChangeBroadcaster
{
public:
    KelChangeQueue()
    {
        juce::ChangeBroadcaster::addChangeListener (&replay);
    }

    ~KelChangeQueue() override
    {
        juce::ChangeBroadcaster::removeChangeListener (&replay);
    }

    // The replay must stay the last listener: JUCE calls the last one first.
    void addChangeListener (juce::ChangeListener* listener)
    {
        juce::ChangeBroadcaster::addChangeListener (listener);
        keepReplayFirst();
    }

    int queuedReports() const noexcept    { return (int) reports.size(); }

protected:
    virtual void restoreReport (const Report& report) = 0;

    void postReport (const Report& report)
    {
        reports.push_back (report);
        keepReplayFirst();
        sendChangeMessage();
    }

    // The newest report not yet delivered, or nullptr.
    Report* lastQueuedReport() noexcept    { return reports.empty() ? nullptr : &reports.back(); }

private:
    void keepReplayFirst()
    {
        juce::ChangeBroadcaster::removeChangeListener (&replay);
        juce::ChangeBroadcaster::addChangeListener (&replay);
    }

    // Called first at every delivery: every queued report but the newest goes
    // out at once, each to all listeners; the newest is left in the fields
    // for the delivery under way.
    void replayQueued()
    {
        if (replaying || reports.empty())
            return;

        auto batch = std::move (reports);
        reports.clear();

        replaying = true;

        for (size_t i = 0; i + 1 < batch.size(); ++i)
        {
            restoreReport (batch[i]);
            sendSynchronousChangeMessage();
        }

        replaying = false;
        restoreReport (batch.back());

        // A report posted by a listener meanwhile lost its message to the
        // synchronous sends above.
        if (! reports.empty())
            sendChangeMessage();
    }

    struct Replay : public juce::ChangeListener
    {
        explicit Replay (KelChangeQueue& q) : queue (q) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override    { queue.replayQueued(); }
        KelChangeQueue& queue;
    };

    Replay replay { *this };
    std::vector<Report> reports;
    bool replaying = false;
};
