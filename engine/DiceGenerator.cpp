#include "DiceGenerator.h"

#include <atomic>
#include <chrono>
#include <random>

namespace
{
// Spreads any seed over the whole state (the usual way to seed a xoshiro generator).
std::uint64_t splitMix (std::uint64_t& x) noexcept
{
    auto z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t rotateLeft (std::uint64_t x, int k) noexcept
{
    return (x << k) | (x >> (64 - k));
}

// The system's entropy where it has any, the clock, and a count of the instances made in this
// process: some runtimes' random_device is deterministic, and two instances can be made within
// one clock tick.
std::uint64_t freshSeed (const void* instance)
{
    static std::atomic<std::uint64_t> instancesMade{0};

    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t> (device()) << 32) ^ device();
    seed ^= static_cast<std::uint64_t> (std::chrono::high_resolution_clock::now().time_since_epoch().count());
    seed ^= static_cast<std::uint64_t> (reinterpret_cast<std::uintptr_t> (instance)) << 16;
    seed += 0x632be59bd9b4e019ull * (instancesMade.fetch_add (1) + 1);
    return seed;
}
} // namespace

DiceGenerator::DiceGenerator() : DiceGenerator (freshSeed (this)) {}

DiceGenerator::DiceGenerator (std::uint64_t seed) noexcept
{
    for (auto& word : state)
        word = splitMix (seed);
}

DiceGenerator::~DiceGenerator() = default;

int DiceGenerator::drawUnit()
{
    return static_cast<int> (drawBelow (32768u));
}

int DiceGenerator::drawMask()
{
    return static_cast<int> (drawBelow (65535u));
}

std::uint32_t DiceGenerator::drawBelow (std::uint32_t count) noexcept
{
    // Rejecting the top remainder of the 64-bit range leaves a whole number of copies of 0 to
    // count - 1, so each comes out exactly equally often.
    const auto copies = static_cast<std::uint64_t> (-1) / count;
    const auto limit = copies * count;

    for (;;)
        if (const auto x = next(); x < limit)
            return static_cast<std::uint32_t> (x / copies);
}

// xoshiro256**: fast, small, and good in every bit.
std::uint64_t DiceGenerator::next() noexcept
{
    const auto result = rotateLeft (state[1] * 5, 7) * 9;
    const auto t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotateLeft (state[3], 45);
    return result;
}
