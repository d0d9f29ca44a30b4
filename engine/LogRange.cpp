#include "LogRange.h"

#include <cmath>

juce::NormalisableRange<float> makeLogRange (float min, float max, float base)
{
    const float offset = std::log (min);
    const float span = std::log (max) - offset;

    auto toValue = [offset, span, base] (float start, float end, float proportion)
    {
        const float p = std::max (std::min (proportion, 1.0f), 0.0f);
        const float v = std::pow (base, p * span + offset);
        return std::max (std::min (v, end), start);
    };

    auto toProportion = [offset, span, base] (float start, float end, float value)
    {
        const float c = std::max (std::min (value, end), start);
        const float proportion = (std::log (c) / std::log (base) - offset) / span;
        // The framework clamps to 0..1 anyway but asserts when it has to; releases below the
        // mapping's own minimum (0.010894869 s) give negative proportions.
        return std::max (std::min (proportion, 1.0f), 0.0f);
    };

    auto snap = [] (float start, float end, float value) { return std::max (std::min (value, end), start); };

    return {min, max, std::move (toValue), std::move (toProportion), std::move (snap)};
}
