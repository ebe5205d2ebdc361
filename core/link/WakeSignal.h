#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Wakes one waiting thread from any thread, the host's audio thread
// included: signalling takes no lock and allocates nothing (a semaphore post
// on Linux, an event on Windows; one system call). A signal given while
// nobody waits is kept for the next wait.
class WakeSignal
{
public:
    WakeSignal();
    ~WakeSignal();

    void signal() noexcept;

    // Returns when signalled (taking every signal given so far) or after ms.
    void wait (int ms) noexcept;

private:
    struct Native;
    std::unique_ptr<Native> native;

    JUCE_DECLARE_NON_COPYABLE (WakeSignal)
};
