/*
 * Counts the mutex locks and heap allocations a thread makes while a Scope is alive, by defining
 * the pthread lock and C allocation entry points in the executable itself. Each wrapper adds one
 * to a thread-local counter only while that thread's counting flag is set, then forwards: locks to
 * the next definition found through dlsym, allocations to the C library's __libc_ functions. Scope
 * zeroes both counters and raises the flag, and its destructor lowers it. Lock counting is built
 * only on Linux without ThreadSanitizer, allocation counting only when lock counting is and
 * AddressSanitizer is off.
 */
#include "support/CallCounts.h"

#if defined (__linux__) && ! defined (__SANITIZE_THREAD__)
 #define QV_COUNT_MUTEX_LOCKS 1
#else
 #define QV_COUNT_MUTEX_LOCKS 0
#endif

#if QV_COUNT_MUTEX_LOCKS && ! defined (__SANITIZE_ADDRESS__)
 #define QV_COUNT_ALLOCATIONS 1
#else
 #define QV_COUNT_ALLOCATIONS 0
#endif

#if QV_COUNT_MUTEX_LOCKS
 #include <atomic>
 #include <cstddef>
 #include <dlfcn.h>
 #include <pthread.h>
#endif

// Plain thread-locals of the executable: reading them never allocates.
namespace callCountsState
{
    thread_local bool counting = false;
    thread_local int mutexLocks = 0;
    thread_local int allocations = 0;
}

#if QV_COUNT_MUTEX_LOCKS
namespace callCountsState
{
    using LockFunction = int (*) (pthread_mutex_t*);

    // Looked up on first use with plain atomics: a function-local static's
    // guard could itself lock.
    std::atomic<LockFunction> realLock { nullptr }, realTryLock { nullptr };

    // Threads racing on first use each look up and store the same symbol, so the plain atomic
    // needs no lock.
    LockFunction next (std::atomic<LockFunction>& slot, const char* name)
    {
        auto f = slot.load (std::memory_order_acquire);
        if (f == nullptr)
        {
            f = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, name));
            slot.store (f, std::memory_order_release);
        }
        return f;
    }
}

extern "C" int pthread_mutex_lock (pthread_mutex_t* m) noexcept
{
    if (callCountsState::counting)
        ++callCountsState::mutexLocks;
    return callCountsState::next (callCountsState::realLock, "pthread_mutex_lock") (m);
}

// Counted whether or not the lock is taken.
extern "C" int pthread_mutex_trylock (pthread_mutex_t* m) noexcept
{
    if (callCountsState::counting)
        ++callCountsState::mutexLocks;
    return callCountsState::next (callCountsState::realTryLock, "pthread_mutex_trylock") (m);
}
#endif

#if QV_COUNT_ALLOCATIONS
// Forwarded to the C library's own allocator, so its free takes them back.
extern "C" void* __libc_malloc (size_t) noexcept;
extern "C" void* __libc_calloc (size_t, size_t) noexcept;
extern "C" void* __libc_realloc (void*, size_t) noexcept;
extern "C" void* __libc_memalign (size_t, size_t) noexcept;

extern "C" void* malloc (size_t size) noexcept
{
    if (callCountsState::counting)
        ++callCountsState::allocations;
    return __libc_malloc (size);
}

extern "C" void* calloc (size_t n, size_t size) noexcept
{
    if (callCountsState::counting)
        ++callCountsState::allocations;
    return __libc_calloc (n, size);
}

// Every call counts, even one that shrinks the block.
extern "C" void* realloc (void* p, size_t size) noexcept
{
    if (callCountsState::counting)
        ++callCountsState::allocations;
    return __libc_realloc (p, size);
}

extern "C" void* memalign (size_t alignment, size_t size) noexcept
{
    if (callCountsState::counting)
        ++callCountsState::allocations;
    return __libc_memalign (alignment, size);
}

// Goes through memalign, so it counts once.
extern "C" void* aligned_alloc (size_t alignment, size_t size) noexcept
{
    return memalign (alignment, size);
}

extern "C" int posix_memalign (void** result, size_t alignment, size_t size) noexcept
{
    // With 8-byte pointers, alignment 24 passes the first test but 24 & 23 is 16, so it is
    // rejected.
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return 22;   // EINVAL
    *result = memalign (alignment, size);
    // A zero size with a null result still reports success.
    return *result != nullptr || size == 0 ? 0 : 12;   // ENOMEM
}
#endif

namespace CallCounts
{
    bool countsMutexLocks() noexcept     { return QV_COUNT_MUTEX_LOCKS != 0; }
    bool countsAllocations() noexcept    { return QV_COUNT_ALLOCATIONS != 0; }

    // Counters are zeroed before the flag rises so the new scope starts from zero, and only this
    // thread counts.
    Scope::Scope() noexcept
    {
        callCountsState::mutexLocks = 0;
        callCountsState::allocations = 0;
        callCountsState::counting = true;
    }

    // Lowering the flag keeps the counts readable after the scope ends.
    Scope::~Scope()                                { callCountsState::counting = false; }
    int Scope::mutexLocks() const noexcept         { return callCountsState::mutexLocks; }
    int Scope::allocations() const noexcept        { return callCountsState::allocations; }
}
