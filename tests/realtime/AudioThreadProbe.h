#pragma once

// Counts what one thread does while a probe is active on it: heap allocations, lock acquisitions
// and lock waits. The test binary that links AudioThreadProbe.cpp replaces the global operator
// new and delete, and (outside sanitizer builds, whose runtimes own them) malloc and its kin, and
// it wraps the POSIX mutex, read-write lock, condition and semaphore calls that every lock of the
// framework, of the C++ library and of ours ends in. Other threads are never counted.
//
// With TUVAK_PROBE_TRACE=1 in the environment each counted event prints its call stack.
struct AudioThreadCounts
{
    long allocations = 0;
    long lockAcquisitions = 0; // mutexes and read-write locks taken, waiting or not
    long lockWaits = 0;        // acquisitions that found the lock taken, and condition or semaphore waits

    AudioThreadCounts& operator+= (const AudioThreadCounts& other)
    {
        allocations += other.allocations;
        lockAcquisitions += other.lockAcquisitions;
        lockWaits += other.lockWaits;
        return *this;
    }
};

class AudioThreadProbe
{
public:
    // Counts on the calling thread into `counts` until destroyed.
    explicit AudioThreadProbe (AudioThreadCounts& counts) noexcept;
    ~AudioThreadProbe();

    AudioThreadProbe (const AudioThreadProbe&) = delete;
    AudioThreadProbe& operator= (const AudioThreadProbe&) = delete;

    // Whether malloc, calloc and realloc are counted too, or only operator new.
    static bool countsMalloc() noexcept;

private:
    AudioThreadCounts* const previous;
};
