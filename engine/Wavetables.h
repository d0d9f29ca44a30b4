#pragma once

#include <cstdint>

// The eight single-cycle waves that the voice oscillators read. Each wave has 1024 entries of one
// cycle and a guard entry 1024 that is read only as the right-hand neighbour of entry 1023 by the
// interpolation. The guard repeats entry 1023 (or holds 0 where the wave ends in silence), it is not
// a wrap to entry 0.
class Wavetables
{
public:
    static constexpr int numWaves = 8;
    static constexpr int cycleLength = 1024;
    static constexpr int entriesPerWave = cycleLength + 1;

    // The entries of wave w (0 to 7); the pointer stays valid for the life of the program.
    static const int16_t* getWave (int w) noexcept;

    // Entry i (0 to 1024) of wave w (0 to 7).
    static int16_t getEntry (int w, int i) noexcept { return getWave (w)[i]; }

private:
    Wavetables();

    static const Wavetables& get() noexcept;

    int16_t entries[numWaves][entriesPerWave]{};
};
