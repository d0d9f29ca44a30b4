#include "engine/Wavetables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
struct Entry
{
    int wave;
    int index;
    int value;
};

// The rules, evaluated on their own: the sine at the middle of each slot in long double, truncated.
long sine (int i)
{
    const long double pi = 3.141592653589793238462643383279502884L;
    return static_cast<long> (32767.0L * std::sin ((2 * i + 1) * pi / 1024.0L));
}

long expectedEntry (int wave, int i)
{
    if (i == 1024)
        return wave == 7 ? 0 : expectedEntry (wave, 1023);

    const bool firstHalf = i < 512;
    switch (wave)
    {
    case 0:
        return sine (i);
    case 1:
        return firstHalf ? sine (i) : 0;
    case 2:
        return std::labs (sine (i));
    case 3:
        return i % 512 < 256 ? std::labs (sine (i)) : 0;
    case 4:
        return firstHalf ? sine (2 * i) : 0;
    case 5:
        return firstHalf ? std::labs (sine (2 * i)) : 0;
    case 6:
        return firstHalf ? -32768 : 32767;
    default:
        return i == 512 ? 0 : 36 * i - (firstHalf ? 18397 : 18467);
    }
}
} // namespace

TEST (Wavetables, HoldsTheNamedValues)
{
    const Entry cases[] = {
        // The sine's first entries and its peak.
        {0, 0, 100},
        {0, 1, 301},
        {0, 2, 502},
        {0, 3, 703},
        {0, 255, 32766},
        {0, 256, 32766},
        {0, 767, -32766},
        // Guards repeat entry 1023 (the ramp's is 0), so the sine's is -100, not a wrap to 100.
        {0, 1024, -100},
        {1, 1024, 0},
        {2, 1024, 100},
        {3, 1024, 0},
        {4, 1024, 0},
        {5, 1024, 0},
        {6, 1024, 32767},
        {7, 1024, 0},
        // Square halves.
        {6, 0, -32768},
        {6, 511, -32768},
        {6, 512, 32767},
        {6, 1023, 32767},
        // Ramp ends and the steps of 1 around entry 512.
        {7, 0, -18397},
        {7, 1023, 18361},
        {7, 510, -37},
        {7, 511, -1},
        {7, 512, 0},
        {7, 513, 1},
        {7, 514, 37},
        // Half and quarter shapes.
        {1, 511, 100},
        {1, 512, 0},
        {2, 767, 32766},
        {3, 255, 32766},
        {3, 256, 0},
        {3, 512, 100},
        {4, 0, 100},
        {4, 1, 502},
        {4, 128, 32766},
        {4, 384, -32766},
        {5, 384, 32766},
        {4, 512, 0},
    };

    for (const auto& c : cases)
        EXPECT_EQ (Wavetables::getEntry (c.wave, c.index), c.value)
            << "wave " << c.wave << " entry " << c.index;
}

TEST (Wavetables, EveryEntryFollowsTheRules)
{
    for (int wave = 0; wave < Wavetables::numWaves; ++wave)
        for (int i = 0; i < Wavetables::entriesPerWave; ++i)
            ASSERT_EQ (Wavetables::getEntry (wave, i), expectedEntry (wave, i))
                << "wave " << wave << " entry " << i;
}
