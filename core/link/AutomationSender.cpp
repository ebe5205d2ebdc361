#include "link/AutomationSender.h"

namespace
{
    // While the host automates, the sender looks for work every millisecond,
    // so the host's thread never has to wake it: waking costs a system call.
    // After this long without work it sleeps until woken. Work the output has
    // no room for yet is looked at again at the same pace.
    constexpr int pollMs = 1;
    constexpr double busyWindowMs = 250.0;

    // Only a safety net: the first change after a quiet spell wakes it.
    constexpr int idleWaitMs = 1000;

    // Without a thread: how often the message thread looks for work.
    constexpr int messageThreadTickMs = 5;
}

std::thread AutomationSender::startStdThread (std::function<void()> body)
{
    return std::thread (std::move (body));
}

AutomationSender::AutomationSender (Drain drainToRun, HasWork hasWorkCheck, ThreadStarter threadStarter)
    : drain (std::move (drainToRun)),
      hasWork (std::move (hasWorkCheck)),
      starter (threadStarter != nullptr ? std::move (threadStarter) : ThreadStarter (startStdThread))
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
        thread = starter ([this] { run(); });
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

            // What the drain left waits for the output to take some first.
            const auto idleSince = juce::Time::getMillisecondCounterHiRes();
            do
                signal.wait (pollMs);
            while (! hasWork() && ! shouldExit
                   && juce::Time::getMillisecondCounterHiRes() - idleSince < busyWindowMs);

            continue;
        }

        // Quiet: sleep until the next change wakes us.
        sleeping.store (true);

        if (! hasWork() && ! shouldExit)
            signal.wait (idleWaitMs);

        sleeping.store (false);
    }
}
