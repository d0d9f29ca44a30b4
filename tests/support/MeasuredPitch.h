#pragma once

#include <cmath>
#include <optional>
#include <vector>

// Fundamental from the rising zero crossings, interpolated between samples.
inline double measuredPitch (const std::vector<float>& signal, double sampleRate)
{
    std::optional<double> first;
    double last = 0.0;
    int crossings = 0;
    for (size_t n = 1; n < signal.size(); ++n)
    {
        if (signal[n - 1] < 0.0f && signal[n] >= 0.0f)
        {
            const double t = static_cast<double> (n - 1) + signal[n - 1] / (signal[n - 1] - signal[n]);
            if (!first)
                first = t;
            last = t;
            ++crossings;
        }
    }
    return first && crossings > 1 ? (crossings - 1) * sampleRate / (last - *first) : 0.0;
}

// The pitch that an oscillator pair at this frequency and ratio 1 really has: twice the truncated
// phase increment, in table cycles per second.
inline double quantisedPitch (double frequency, double sampleRate)
{
    return 2.0 * std::floor (frequency * 65535.0 / sampleRate) * sampleRate / 65536.0;
}
