#include "link/AutomationSender.h"

namespace
{
    // Only a safety net: every change wakes the sender at once.
    constexpr int idleWaitMs = 100;
}

AutomationSender::AutomationSender (Drain drainToRun, HasWork hasWorkCheck)
    : juce::Thread ("Automation sender"),
      drain (std::move (drainToRun)),
      hasWork (std::move (hasWorkCheck))
{
}

AutomationSender::~AutomationSender()
{
    stop();
}

void AutomationSender::start()
{
    startThread();
}

void AutomationSender::stop()
{
    signalThreadShouldExit();
    notify();
    stopThread (-1);
}

void AutomationSender::wake() noexcept
{
    // Pairs with the fence in run(): either the sender sees the change before
    // it sleeps, or this sees it sleeping and wakes it.
    std::atomic_thread_fence (std::memory_order_seq_cst);
    if (sleeping.load() && sleeping.exchange (false))
        notify();
}

void AutomationSender::run()
{
    while (! threadShouldExit())
    {
        drain();

        sleeping.store (true);
        std::atomic_thread_fence (std::memory_order_seq_cst);

        if (! hasWork() && ! threadShouldExit())
            wait (idleWaitMs);

        sleeping.store (false);
    }
}
