/*
 * Spins on one atomic flag, yielding between tries.
 */
#include "HandOverLock.h"

#include <thread>

bool HandOverLock::tryLock() noexcept
{
    return !taken.exchange (true, std::memory_order_acquire);
}

void HandOverLock::lock() noexcept
{
    while (!tryLock())
        std::this_thread::yield();
}

void HandOverLock::unlock() noexcept
{
    // Pairs with the acquire in tryLock: the next holder sees these writes.
    taken.store (false, std::memory_order_release);
}
