#include "midi/MidiSendThread.h"

#include <chrono>

namespace
{
    // The longest sleep before the thread looks at its queue again: a due
    // time that the counter's wrap-around puts far ahead costs no more.
    constexpr double longestWaitMs = 500.0;

    double counterNowMs() noexcept
    {
        return (double) juce::Time::getMillisecondCounter();
    }
}

MidiSendThread::MidiSendThread (Send sendNow)
    : juce::Thread ("midi out"),
      send (std::move (sendNow))
{
}

MidiSendThread::~MidiSendThread()
{
    // An output that goes (another port chosen, the instance removed) sends
    // what was handed to it first, within the bound its stop has.
    waitUntilSent (stopTimeoutMs);
    stop();
}

void MidiSendThread::add (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond)
{
    const double msPerPosition = positionsPerSecond > 0.0 ? 1000.0 / positionsPerSecond : 0.0;
    {
        const std::lock_guard<std::mutex> sl (lock);

        for (const auto meta : buffer)
        {
            Pending p { startMs + msPerPosition * meta.samplePosition, meta.getMessage() };
            auto at = queue.end();
            while (at != queue.begin() && std::prev (at)->due > p.due)
                --at;
            queue.insert (at, std::move (p));
        }
    }

    changed.notify_all();

    if (inline_)
        sendDueOnCaller();
}

void MidiSendThread::start()
{
    {
        const std::lock_guard<std::mutex> sl (lock);
        if (wanted)
            return;
        wanted = true;
    }

    inline_ = ! startThread (juce::Thread::Priority::high);

    if (inline_)
        sendDueOnCaller();
}

void MidiSendThread::stop()
{
    {
        // Under the lock, so the thread cannot miss it between its look and its wait.
        const std::lock_guard<std::mutex> sl (lock);
        wanted = false;
        signalThreadShouldExit();
    }

    changed.notify_all();
    stopThread (stopTimeoutMs);
    inline_ = false;
}

void MidiSendThread::clear()
{
    const std::lock_guard<std::mutex> sl (lock);
    queue.clear();
}

bool MidiSendThread::waitUntilSent (int timeoutMs)
{
    std::unique_lock<std::mutex> sl (lock);
    auto empty = [this] { return queue.empty() && ! sending; };

    // Without the thread nothing empties the queue.
    if (! isThreadRunning())
        return empty();

    return changed.wait_for (sl, std::chrono::milliseconds (juce::jmax (0, timeoutMs)), empty);
}

void MidiSendThread::sendDueOnCaller()
{
    std::deque<Pending> due;
    {
        const std::lock_guard<std::mutex> sl (lock);
        due.swap (queue);
    }

    for (const auto& p : due)
        send (p.message);
}

void MidiSendThread::run()
{
    std::unique_lock<std::mutex> sl (lock);

    while (! threadShouldExit())
    {
        if (queue.empty())
        {
            changed.wait_for (sl, std::chrono::duration<double, std::milli> (longestWaitMs));
            continue;
        }

        const auto wait = queue.front().due - counterNowMs();
        if (wait >= 1.0)
        {
            changed.wait_for (sl, std::chrono::duration<double, std::milli> (juce::jmin (wait, longestWaitMs)));
            continue;
        }

        const auto message = std::move (queue.front().message);
        queue.pop_front();
        sending = true;

        sl.unlock();
        send (message);
        sl.lock();

        sending = false;
        changed.notify_all();
    }
}
