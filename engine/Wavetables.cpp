#include "Wavetables.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

// One sine entry: the value at the middle of slot i, truncated toward zero.
int sineEntry (int i)
{
    return static_cast<int> (32767.0 * std::sin ((i + 0.5) * twoPi / 1024.0));
}

int waveEntry (int w, int i)
{
    switch (w)
    {
    case 0:
        return sineEntry (i);
    case 1:
        return i < 512 ? sineEntry (i) : 0;
    case 2:
        return std::abs (sineEntry (i));
    case 3:
        return (i % 512) < 256 ? std::abs (sineEntry (i)) : 0;
    case 4:
        return i < 512 ? sineEntry (2 * i) : 0;
    case 5:
        return i < 512 ? std::abs (sineEntry (2 * i)) : 0;
    case 6:
        return i < 512 ? -32768 : 32767;
    default:
        // The ramp steps by 36 but meets 0 at entry 512 with steps of 1 on either side.
        if (i == 512)
            return 0;
        return i < 512 ? 36 * i - 18397 : 36 * i - 18467;
    }
}
} // namespace

Wavetables::Wavetables()
{
    for (int w = 0; w < numWaves; ++w)
    {
        for (int i = 0; i < cycleLength; ++i)
            entries[w][i] = static_cast<int16_t> (waveEntry (w, i));

        // The ramp's guard is 0, so its last interpolation falls back toward 0; the others repeat
        // their last entry.
        entries[w][cycleLength] = w == 7 ? int16_t{0} : entries[w][cycleLength - 1];
    }
}

const Wavetables& Wavetables::get() noexcept
{
    static const Wavetables tables;
    return tables;
}

const int16_t* Wavetables::getWave (int w) noexcept
{
    return get().entries[w];
}
