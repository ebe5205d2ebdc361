#pragma once

// Counts the mutex locks and heap allocations a thread makes while a Scope
// is alive on it, by standing in front of pthread_mutex_lock and malloc in
// the test binary. Where that cannot be done (Windows; the thread checker,
// which needs its own mutex interceptors; the address checker, which owns
// malloc) the counts say so.
namespace CallCounts
{
    bool countsMutexLocks() noexcept;
    bool countsAllocations() noexcept;

    class Scope
    {
    public:
        Scope() noexcept;
        ~Scope();

        int mutexLocks() const noexcept;
        int allocations() const noexcept;

        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;
    };
}
