#include "link/AutomationSender.h"

namespace
{
    // While the host automates, the sender looks for work every millisecond,
    // so the host's thread never has to wake it: waking costs a system call.
    // After this long without work it sleeps until woken.
    constexpr int pollMs = 1;
    constexpr double busyWindowMs = 250.0;

    // Only a safety net: the first change after a quiet spell wakes it.
    constexpr int idleWaitMs = 1000;

    // Without a thread: how often the message thread looks for work.
    constexpr int messageThreadTickMs = 5;

    std::thread startStdThread (std::function<void()> body)
    {
        return std::thread (std::move (body));
    }

    std::atomic<AutomationSender::ThreadStarter> threadStarter { &startStdThread };
}

void AutomationSender::setThreadStarter (ThreadStarter starter) noexcept
{
    threadStarter = starter != nullptr ? starter : &startStdThread;
}

AutomationSender::AutomationSender (Drain drainToRun, HasWork hasWorkCheck)
    : drain (std::move (drainToRun)),
      hasWork (std::move (hasWorkCheck))
{
}

AutomationSender::~AutomationSender()
{
    stop();
}

void AutomationSender::start()
{
    if (thread.joinable() || isTimerRunning())
        return;

    shouldExit = false;

    try
    {
        thread = threadStarter.load() ([this] { run(); });
    }
    catch (const std::exception&)
    {
        // No thread to be had (std::system_error): the message thread sends.
        startTimer (messageThreadTickMs);
    }
}

void AutomationSender::stop()
{
    stopTimer();
    shouldExit = true;
    signal.signal();

    if (thread.joinable())
        thread.join();
}

void AutomationSender::timerCallback()
{
    if (hasWork())
        drain();
}

void AutomationSender::wake() noexcept
{
    // The queue's add and this load, and run()'s store of sleeping and its
    // look for work, are all sequentially consistent: either the sender sees
    // the change before it sleeps, or this sees it sleeping and wakes it.
    // A signal given just before the sender waits is kept for its wait.
    if (sleeping.load() && sleeping.exchange (false))
        signal.signal();
}

void AutomationSender::run()
{
    juce::Thread::setCurrentThreadName ("Automation sender");

    while (! shouldExit)
    {
        // Woken for work, or found some: the host is automating. Until it has
        // been quiet a while, look again shortly, without anyone having to
        // wake us. Started with nothing to do, go straight to sleep.
        if (hasWork())
        {
            drain();

            const auto idleSince = juce::Time::getMillisecondCounterHiRes();
            while (! hasWork() && ! shouldExit
                   && juce::Time::getMillisecondCounterHiRes() - idleSince < busyWindowMs)
                signal.wait (pollMs);

            continue;
        }

        // Quiet: sleep until the next change wakes us.
        sleeping.store (true);

        if (! hasWork() && ! shouldExit)
            signal.wait (idleWaitMs);

        sleeping.store (false);
    }
}
