#include "link/WakeSignal.h"

// The system's own primitives: JUCE's WaitableEvent, like a condition
// variable, locks a mutex to signal.
#if JUCE_WINDOWS
 #include <windows.h>

struct WakeSignal::Native
{
    HANDLE event = CreateEventW (nullptr, FALSE, FALSE, nullptr);   // auto-reset
    ~Native()    { CloseHandle (event); }
};

void WakeSignal::signal() noexcept
{
    SetEvent (native->event);
}

void WakeSignal::wait (int ms) noexcept
{
    WaitForSingleObject (native->event, (DWORD) juce::jmax (0, ms));
}

#else
 #include <cerrno>
 #include <ctime>
 #include <semaphore.h>

struct WakeSignal::Native
{
    sem_t semaphore;
    Native()     { sem_init (&semaphore, 0, 0); }
    ~Native()    { sem_destroy (&semaphore); }
};

void WakeSignal::signal() noexcept
{
    sem_post (&native->semaphore);
}

void WakeSignal::wait (int ms) noexcept
{
    // On the monotonic clock: a change of the wall clock neither cuts a wait
    // short nor makes it last.
    timespec deadline {};
    clock_gettime (CLOCK_MONOTONIC, &deadline);
    const auto nanoseconds = (long long) deadline.tv_nsec + (long long) juce::jmax (0, ms) * 1000000LL;
    deadline.tv_sec += (time_t) (nanoseconds / 1000000000LL);
    deadline.tv_nsec = (long) (nanoseconds % 1000000000LL);

    while (sem_clockwait (&native->semaphore, CLOCK_MONOTONIC, &deadline) != 0)
        if (errno != EINTR)
            return;

    // Several signals count as one.
    while (sem_trywait (&native->semaphore) == 0)
    {
    }
}
#endif

WakeSignal::WakeSignal()
    : native (std::make_unique<Native>())
{
}

WakeSignal::~WakeSignal() = default;
