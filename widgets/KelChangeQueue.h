#pragma once

#include <juce_events/juce_events.h>
#include <deque>

// The change broadcaster of a widget that reports codes. JUCE's change
// messages coalesce: a widget that kept one change code and broadcast would
// let a later code overwrite an earlier one before the owner heard it (a
// press and the first drag moves that reach the window in one go lose the
// press). Here every report is queued with the fields the owner reads for
// it, and the queue hands the reports over itself at the next turn of the
// message loop, oldest first: for each one it puts that report's fields back
// and sends a synchronous change message to all listeners. So every
// listener hears every report with its own fields, however it was added and
// in whatever order JUCE calls the listeners, and owners keep reading the
// widget's public fields as they always did. A report posted while one is
// being delivered (a listener that answers with a change) leaves the fields
// alone until every listener has heard the one under way, and is heard once,
// after it.
//
// JUCE's dispatchPendingMessages knows nothing of the queue, so it is out of
// reach on a widget; deliverReports hands the queued reports over at once.
// A plain sendChangeMessage still goes out as JUCE sends it, outside the queue.
class KelReportQueue : public juce::ChangeBroadcaster
{
public:
    // Every queued report now, oldest first, as the message loop would; and
    // the ones that listeners post meanwhile, after them.
    void deliverReports()
    {
        updater.cancelPendingUpdate();

        // Called again by a listener: the loop under way delivers what it posted.
        if (delivering)
            return;

        const juce::ScopedValueSetter<bool> busy (delivering, true);

        while (restoreOldestReport())
            sendSynchronousChangeMessage();
    }

    virtual int queuedReports() const noexcept = 0;

protected:
    void deliverLater()    { updater.triggerAsyncUpdate(); }

    // A report is being handed to the listeners now.
    bool isDelivering() const noexcept    { return delivering; }

    // Takes the oldest queued report and puts its fields back; false when none is queued.
    virtual bool restoreOldestReport() = 0;

private:
    using juce::ChangeBroadcaster::dispatchPendingMessages;

    struct Updater : public juce::AsyncUpdater
    {
        explicit Updater (KelReportQueue& q) : queue (q) {}
        void handleAsyncUpdate() override    { queue.deliverReports(); }
        KelReportQueue& queue;
    };

    Updater updater { *this };
    bool delivering = false;
};

// A widget derives from this instead of juce::ChangeBroadcaster, calls
// postReport where it would have set its fields and broadcast (it does not
// set them itself: postReport does, when no delivery is under way), and
// writes restoreReport.
template <typename Report>
class KelChangeQueue : public KelReportQueue
{
public:
    int queuedReports() const noexcept override    { return (int) reports.size(); }

protected:
    virtual void restoreReport (const Report& report) = 0;

    void postReport (const Report& report)
    {
        reports.push_back (report);

        // Outside a delivery the fields show the newest report at once; during
        // one they keep the report the listeners still to be called must read.
        if (! isDelivering())
            restoreReport (report);

        deliverLater();
    }

    // The newest report not yet delivered, or nullptr.
    Report* lastQueuedReport() noexcept    { return reports.empty() ? nullptr : &reports.back(); }

    // The newest report not yet delivered for which matches is true, or nullptr.
    template <typename Predicate>
    const Report* newestQueuedReport (Predicate matches) const
    {
        for (auto r = reports.rbegin(); r != reports.rend(); ++r)
            if (matches (*r))
                return &*r;

        return nullptr;
    }

private:
    bool restoreOldestReport() override
    {
        if (reports.empty())
            return false;

        const auto report = reports.front();
        reports.pop_front();
        restoreReport (report);
        return true;
    }

    std::deque<Report> reports;
};
