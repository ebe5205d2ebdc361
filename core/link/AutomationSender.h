#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include "link/WakeSignal.h"

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

// The synth link's own sender of host automation: a thread that sleeps until
// woken and then runs the drain it was given, so the thread that made the
// change (the host's audio thread) never sends, locks or waits itself.
// Starting and stopping wait on nothing but the thread itself: a host that
// scans the plug-in or opens many instances pays no polling interval.
// Where the system refuses a thread (a host with many instances near its
// limit), the drain runs on a message-thread timer instead: nothing throws
// into the host, and the automation still goes out, in order.
class AutomationSender : private juce::Timer
{
public:
    using Drain = std::function<void()>;
    using HasWork = std::function<bool()>;

    // Makes the thread that runs the body; it may throw std::system_error
    // as std::thread's constructor does.
    using ThreadStarter = std::function<std::thread (std::function<void()> body)>;
    static std::thread startStdThread (std::function<void()> body);

    // The drain may leave work (the output has no room for it yet): the
    // sender runs it again a moment later, never at once.
    AutomationSender (Drain drainToRun, HasWork hasWorkCheck, ThreadStarter threadStarter = startStdThread);
    ~AutomationSender() override;

    void start();
    // Stops the thread or the timer; what is still queued is left to the caller.
    void stop();

    // Any thread; takes no lock and allocates nothing. While the host keeps
    // automating (the sender then looks for work by itself) it is only an
    // atomic load; once the sender has gone to sleep after a quiet spell, the
    // first change wakes it with one system call.
    void wake() noexcept;

private:
    void run();
    void timerCallback() override;

    Drain drain;
    HasWork hasWork;
    ThreadStarter starter;
    std::thread thread;
    WakeSignal signal;

    std::atomic<bool> shouldExit { false };
    std::atomic<bool> sleeping { false };

    JUCE_DECLARE_NON_COPYABLE (AutomationSender)
};
