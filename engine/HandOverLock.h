#pragma once

#include <atomic>

// Guards the pattern hand-over: the step between reading which pattern is loaded and moving the
// live track values into or out of it. The audio thread only ever tries it and, when it is taken,
// leaves its pattern switch for the next block; the threads that save, restore or copy patterns
// wait for a switch or a restore in progress, which takes microseconds to milliseconds. Nothing is
// allocated, and the audio thread never waits.
class HandOverLock
{
public:
    HandOverLock() = default;
    HandOverLock (const HandOverLock&) = delete;
    HandOverLock& operator= (const HandOverLock&) = delete;

    bool tryLock() noexcept;
    void lock() noexcept;
    void unlock() noexcept;

    class Scoped
    {
    public:
        explicit Scoped (HandOverLock& lockToHold) : held (lockToHold) { held.lock(); }
        ~Scoped() { held.unlock(); }

        Scoped (const Scoped&) = delete;
        Scoped& operator= (const Scoped&) = delete;

    private:
        HandOverLock& held;
    };

private:
    std::atomic<bool> taken{false};
};
