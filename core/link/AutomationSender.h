#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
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

    // Any thread; lock-free and free of system calls while the host keeps
    // automating (the sender then looks for work by itself): only when the
    // sender has gone to sleep after a quiet spell does it take the sender's
    // lock, once, to wake it.
    void wake() noexcept;

    // How many wakes roused a sleeping sender (each took the lock once).
    int numWakes() const noexcept    { return wakes.load(); }

private:
    void run();
    // Waits up to ms, or until woken or stopped.
    void pause (int ms);

    Drain drain;
    HasWork hasWork;
    std::thread thread;

    std::mutex lock;                       // signalled, exitRequested
    std::condition_variable woken;
    bool signalled = false;
    bool exitRequested = false;

    std::atomic<bool> shouldExit { false };
    std::atomic<bool> sleeping { false };
    std::atomic<int> wakes { 0 };

    JUCE_DECLARE_NON_COPYABLE (AutomationSender)
};
