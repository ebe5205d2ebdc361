#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

// The synth link's own sender of host automation: a thread that sleeps until
// woken and then runs the drain it was given, so the thread that made the
// change (the host's audio thread) never sends, locks or waits itself.
class AutomationSender : private juce::Thread
{
public:
    using Drain = std::function<void()>;
    using HasWork = std::function<bool()>;

    AutomationSender (Drain drainToRun, HasWork hasWorkCheck);
    ~AutomationSender() override;

    void start();
    // Stops the thread; what is still queued is left to the caller.
    void stop();

    // Any thread; lock-free and free of system calls while the host keeps
    // automating (the sender then looks for work by itself): wakes the
    // sender only when it has gone to sleep after a quiet spell.
    void wake() noexcept;

private:
    void run() override;

    Drain drain;
    HasWork hasWork;
    std::atomic<bool> sleeping { false };

    JUCE_DECLARE_NON_COPYABLE (AutomationSender)
};
