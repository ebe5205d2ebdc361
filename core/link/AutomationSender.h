#pragma once

#include <juce_core/juce_core.h>

#include "link/WakeSignal.h"

#include <atomic>
#include <functional>
#include <thread>

// The synth link's own sender of host automation: a thread that sleeps until
// woken and then runs the drain it was given, so the thread that made the
// change (the host's audio thread) never sends, locks or waits itself.
// Starting and stopping wait on nothing but the thread itself: a host that
// scans the plug-in or opens many instances pays no polling interval.
class AutomationSender
{
public:
    using Drain = std::function<void()>;
    using HasWork = std::function<bool()>;

    AutomationSender (Drain drainToRun, HasWork hasWorkCheck);
    ~AutomationSender();

    void start();
    // Stops the thread; what is still queued is left to the caller.
    void stop();

    // Any thread; takes no lock and allocates nothing. While the host keeps
    // automating (the sender then looks for work by itself) it is only an
    // atomic load; once the sender has gone to sleep after a quiet spell, the
    // first change wakes it with one system call.
    void wake() noexcept;

private:
    void run();

    Drain drain;
    HasWork hasWork;
    std::thread thread;
    WakeSignal signal;

    std::atomic<bool> shouldExit { false };
    std::atomic<bool> sleeping { false };

    JUCE_DECLARE_NON_COPYABLE (AutomationSender)
};
