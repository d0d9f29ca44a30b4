/*
 * Stands in for the process's allocation operators, malloc family and blocking lock calls, and
 * tallies their use on threads that have a live probe. A probe's constructor points the
 * thread-local active at the caller's counts and its destructor puts the former pointer back. In
 * between, the allocating and waiting replacements report to count and then forward to the C
 * library, whose lock functions are reached through cached dlsym pointers. On a thread without a
 * probe, active is null and the calls are only forwarded. Freeing is forwarded without being
 * counted.
 */
#include "AudioThreadProbe.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <new>
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TUVAK_PROBE_OWNS_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TUVAK_PROBE_OWNS_MALLOC 0
#endif
#endif

#ifndef TUVAK_PROBE_OWNS_MALLOC
// Reached when neither sanitizer check above has set it: malloc and its kin are then replaced as
// well as operator new.
#define TUVAK_PROBE_OWNS_MALLOC 1
#endif

namespace
{
// Plain thread-locals of the executable: reading them allocates nothing and takes no lock.
thread_local AudioThreadCounts* active = nullptr;
// Set while the probe does its own work on this thread, so that allocations or locks made by stack
// walking are neither counted nor traced recursively.
thread_local bool reporting = false;

enum class Event
{
    allocation,
    lock,
    lockWait
};

// The environment is read once, on the first call. Probe constructors call this before they set
// active, so the first probe on a thread does not pay for that lookup in its counts.
bool tracing() noexcept
{
    static const bool enabled = []
    {
        const char* value = std::getenv ("TUVAK_PROBE_TRACE");
        return value != nullptr && value[0] == '1';
    }();
    return enabled;
}

// Writes straight to standard error with the system call, since buffered stdio could lock or
// allocate inside the event being reported.
void writeText (const char* text) noexcept
{
    const auto ignored = ::write (2, text, std::strlen (text));
    static_cast<void> (ignored);
}

// Counts an event of the probed thread; the stack goes out while nothing is counted.
void count (Event event) noexcept
{
    // Other threads leave here at once, as their own active is null.
    if (active == nullptr || reporting)
        return;

    switch (event)
    {
    case Event::allocation:
        ++active->allocations;
        break;
    case Event::lock:
        ++active->lockAcquisitions;
        break;
    case Event::lockWait:
        ++active->lockWaits;
        break;
    }

    if (!tracing())
        return;

    // Must be set before the stack walk: backtrace may itself allocate or lock, which would come
    // back into count and recurse.
    reporting = true;
    writeText (event == Event::allocation ? "probe: allocation\n"
                                          : (event == Event::lock ? "probe: lock\n" : "probe: lock wait\n"));
    void* frames[40];
    // Prints the frames directly to the descriptor; backtrace_symbols would allocate its result
    // with malloc.
    backtrace_symbols_fd (frames, backtrace (frames, 40), 2);
    reporting = false;
}

// The C library's own functions behind the ones wrapped here.
template <typename Function> Function* next (Function*& cached, const char* name) noexcept
{
    // RTLD_NEXT skips the definition in this executable and finds the following one; a plain
    // lookup would return the wrapper itself and recurse endlessly. The check stays useful after
    // start-up code is done, and before it too: a lock taken by another static initialiser may
    // arrive before resolved has run.
    if (cached == nullptr)
        cached = reinterpret_cast<Function*> (dlsym (RTLD_NEXT, name));

    return cached;
}

using MutexCall = int (pthread_mutex_t*);
using RwLockCall = int (pthread_rwlock_t*);
using CondWait = int (pthread_cond_t*, pthread_mutex_t*);
using CondTimedWait = int (pthread_cond_t*, pthread_mutex_t*, const timespec*);
using SemCall = int (sem_t*);
using SemTimedWait = int (sem_t*, const timespec*);

// Constant-initialised to null, so these can be tested even by calls that come before dynamic
// initialisation.
MutexCall *realMutexLock = nullptr, *realMutexTryLock = nullptr;
RwLockCall *realReadLock = nullptr, *realTryReadLock = nullptr, *realWriteLock = nullptr,
           *realTryWriteLock = nullptr;
CondWait* realCondWait = nullptr;
CondTimedWait* realCondTimedWait = nullptr;
SemCall *realSemWait = nullptr, *realSemTryWait = nullptr;
SemTimedWait* realSemTimedWait = nullptr;

// Found before main, so that no probed call has to look anything up.
[[maybe_unused]] const bool resolved = []
{
    next (realMutexLock, "pthread_mutex_lock");
    next (realMutexTryLock, "pthread_mutex_trylock");
    next (realReadLock, "pthread_rwlock_rdlock");
    next (realTryReadLock, "pthread_rwlock_tryrdlock");
    next (realWriteLock, "pthread_rwlock_wrlock");
    next (realTryWriteLock, "pthread_rwlock_trywrlock");
    next (realCondWait, "pthread_cond_wait");
    next (realCondTimedWait, "pthread_cond_timedwait");
    next (realSemWait, "sem_wait");
    next (realSemTryWait, "sem_trywait");
    next (realSemTimedWait, "sem_timedwait");
    return true;
}();

// Takes a lock, counting the acquisition and, when someone else holds the lock, the wait.
template <typename Lock, typename Call>
int acquire (Lock* lock, Call*& blocking, const char* blockingName, Call*& trying,
             const char* tryingName) noexcept
{
    // Without a probe the lock goes straight to the blocking call, with no extra attempt.
    if (active != nullptr && !reporting)
    {
        count (Event::lock);

        // Trying first is what tells a free lock from a held one. A free mutex adds 1 to
        // lockAcquisitions and returns here; a held one adds 1 to lockAcquisitions and 1 to
        // lockWaits, then blocks below.
        if (next (trying, tryingName) (lock) == 0)
            return 0;

        count (Event::lockWait);
    }

    return next (blocking, blockingName) (lock);
}

#if TUVAK_PROBE_OWNS_MALLOC
// The GNU C library's own allocator entry points. Linking to them directly avoids dlsym, which may
// allocate and so call the replaced malloc before its target is known.
extern "C" void* __libc_malloc (std::size_t) noexcept;
extern "C" void* __libc_calloc (std::size_t, std::size_t) noexcept;
extern "C" void* __libc_realloc (void*, std::size_t) noexcept;
extern "C" void* __libc_memalign (std::size_t, std::size_t) noexcept;
extern "C" void __libc_free (void*) noexcept;

void* rawAllocate (std::size_t size) noexcept
{
    return __libc_malloc (size);
}

void* rawAllocateAligned (std::size_t alignment, std::size_t size) noexcept
{
    return __libc_memalign (alignment, size);
}

void rawFree (void* block) noexcept
{
    __libc_free (block);
}
#else
// Here malloc belongs to the sanitizer runtime, so operator new is counted but direct malloc calls
// are not.
void* rawAllocate (std::size_t size) noexcept
{
    return std::malloc (size);
}

void* rawAllocateAligned (std::size_t alignment, std::size_t size) noexcept
{
    void* block = nullptr;
    // posix_memalign reports failure by its return value, which is turned into the null pointer
    // that the callers test for.
    return posix_memalign (&block, alignment, size) == 0 ? block : nullptr;
}

void rawFree (void* block) noexcept
{
    std::free (block);
}
#endif

// Goes to rawAllocate rather than to the replaced malloc, so one new expression counts as one
// allocation, not two.
void* allocateOrNull (std::size_t size) noexcept
{
    count (Event::allocation);
    // operator new must return a non-null pointer even for zero bytes, while malloc (0) may return
    // null; asking for 1 byte keeps null as the sign of failure.
    return rawAllocate (size == 0 ? 1 : size);
}

void* allocateAlignedOrNull (std::size_t size, std::align_val_t alignment) noexcept
{
    count (Event::allocation);
    // The two sizes change places here: operator new passes size first, the raw allocator
    // alignment first.
    return rawAllocateAligned (static_cast<std::size_t> (alignment), size == 0 ? 1 : size);
}

void* allocateOrThrow (std::size_t size)
{
    if (void* block = allocateOrNull (size))
        return block;

    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    if (void* block = allocateAlignedOrNull (size, alignment))
        return block;

    throw std::bad_alloc();
}
} // namespace

// Keeps the thread's current target, so probes can nest: events under an inner probe go to its
// counts alone. Construct and destroy a probe on the same thread, in reverse order of creation.
AudioThreadProbe::AudioThreadProbe (AudioThreadCounts& counts) noexcept : previous (active)
{
    if (tracing())
    {
        // The first stack walk loads the unwinder, which allocates: not on the probed account.
        reporting = true;
        void* frames[4];
        backtrace (frames, 4);
        reporting = false;
    }

    // Set last, so the warm-up above is not charged to the new counts.
    active = &counts;
}

AudioThreadProbe::~AudioThreadProbe()
{
    // Returns counting to the enclosing probe, or stops it when there was none.
    active = previous;
}

bool AudioThreadProbe::countsMalloc() noexcept
{
    return TUVAK_PROBE_OWNS_MALLOC != 0;
}

//==============================================================================
// The replaced allocation functions.

void* operator new (std::size_t size)
{
    return allocateOrThrow (size);
}

void* operator new[] (std::size_t size)
{
    return allocateOrThrow (size);
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow (size, alignment);
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow (size, alignment);
}

// The nothrow forms hand back null on failure instead of throwing, but count just like the
// throwing ones.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull (size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull (size);
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAlignedOrNull (size, alignment);
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAlignedOrNull (size, alignment);
}

// All the delete forms end in rawFree, because plain and aligned blocks come from the same
// allocator and free accepts both. Replacing new without delete would risk pairing blocks with a
// different allocator.
void operator delete (void* block) noexcept
{
    rawFree (block);
}

void operator delete[] (void* block) noexcept
{
    rawFree (block);
}

void operator delete (void* block, std::size_t) noexcept
{
    rawFree (block);
}

void operator delete[] (void* block, std::size_t) noexcept
{
    rawFree (block);
}

void operator delete (void* block, std::align_val_t) noexcept
{
    rawFree (block);
}

void operator delete[] (void* block, std::align_val_t) noexcept
{
    rawFree (block);
}

void operator delete (void* block, std::size_t, std::align_val_t) noexcept
{
    rawFree (block);
}

void operator delete[] (void* block, std::size_t, std::align_val_t) noexcept
{
    rawFree (block);
}

// The nothrow delete forms are called when a constructor throws after a nothrow new.
void operator delete (void* block, const std::nothrow_t&) noexcept
{
    rawFree (block);
}

void operator delete[] (void* block, const std::nothrow_t&) noexcept
{
    rawFree (block);
}

void operator delete (void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    rawFree (block);
}

void operator delete[] (void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    rawFree (block);
}

#if TUVAK_PROBE_OWNS_MALLOC
extern "C" void* malloc (std::size_t size) noexcept
{
    count (Event::allocation);
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t numItems, std::size_t size) noexcept
{
    count (Event::allocation);
    return __libc_calloc (numItems, size);
}

// Counts one allocation per call, whether the block grows, shrinks or stays where it is.
extern "C" void* realloc (void* block, std::size_t size) noexcept
{
    count (Event::allocation);
    return __libc_realloc (block, size);
}

// Replaced along with malloc so that blocks return to the allocator they came from.
extern "C" void free (void* block) noexcept
{
    __libc_free (block);
}

extern "C" int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    count (Event::allocation);
    void* block = __libc_memalign (alignment, size);

    // The error is the return value, and *result keeps its old value on failure.
    if (block == nullptr)
        return ENOMEM;

    *result = block;
    return 0;
}

extern "C" void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    count (Event::allocation);
    return __libc_memalign (alignment, size);
}

extern "C" void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    count (Event::allocation);
    return __libc_memalign (alignment, size);
}
#endif

//==============================================================================
// The wrapped lock calls.

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    return acquire (mutex, realMutexLock, "pthread_mutex_lock", realMutexTryLock, "pthread_mutex_trylock");
}

// Other readers holding the lock need not make the attempt fail, so sharing it with them can count
// as an acquisition without a wait.
extern "C" int pthread_rwlock_rdlock (pthread_rwlock_t* lock) noexcept
{
    return acquire (lock, realReadLock, "pthread_rwlock_rdlock", realTryReadLock, "pthread_rwlock_tryrdlock");
}

extern "C" int pthread_rwlock_wrlock (pthread_rwlock_t* lock) noexcept
{
    return acquire (lock, realWriteLock, "pthread_rwlock_wrlock", realTryWriteLock,
                    "pthread_rwlock_trywrlock");
}

// Counted before the call, as one wait however soon the signal comes.
extern "C" int pthread_cond_wait (pthread_cond_t* condition, pthread_mutex_t* mutex)
{
    count (Event::lockWait);
    return next (realCondWait, "pthread_cond_wait") (condition, mutex);
}

extern "C" int pthread_cond_timedwait (pthread_cond_t* condition, pthread_mutex_t* mutex,
                                       const timespec* until)
{
    count (Event::lockWait);
    return next (realCondTimedWait, "pthread_cond_timedwait") (condition, mutex, until);
}

extern "C" int sem_wait (sem_t* semaphore)
{
    // A semaphore with a count above zero is taken here and leaves the tallies alone: at 1 it
    // drops to 0 and the call returns. Only a failed attempt reaches the counted, blocking wait.
    // Threads without a probe skip the attempt.
    if (active != nullptr && !reporting && next (realSemTryWait, "sem_trywait") (semaphore) == 0)
        return 0;

    count (Event::lockWait);
    return next (realSemWait, "sem_wait") (semaphore);
}

extern "C" int sem_timedwait (sem_t* semaphore, const timespec* until)
{
    count (Event::lockWait);
    return next (realSemTimedWait, "sem_timedwait") (semaphore, until);
}
