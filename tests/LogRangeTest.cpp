/*
 * Checks the ranges built by makeLogRange in both directions against fixed numbers. Values grow
 * geometrically with the proportion, so the middle of 20 to 3001 is the geometric mean, 245.
 */
#include "engine/LogRange.h"

#include <gtest/gtest.h>

namespace
{
// With base 1.7 the lowest value reached is 1.7 raised to ln 0.0002, about 0.0109 and not 0.0002,
// while the top stays 1 because ln 1 is 0.
const auto releaseRange = [] { return makeLogRange (0.0002f, 1.0f, 1.7f); };
const auto frequencyRange = [] { return makeLogRange (20.0f, 3001.0f, logRangeE); };

struct Mapping
{
    const char* range;
    float proportion;
    float value;
    float tolerance;
};
} // namespace

TEST (LogRange, MapsProportionsToValues)
{
    const Mapping cases[] = {
        {"release", 0.0f, 0.010894869f, 1.0e-9f},
        {"release", 0.5f, 0.10437848f, 1.0e-7f},
        {"release", 1.0f, 1.0f, 0.0f},
        {"frequency", 0.0f, 20.0f, 1.0e-4f},
        {"frequency", 0.25f, 70.0f, 0.05f},
        {"frequency", 0.5f, 245.0f, 0.05f},
        {"frequency", 0.75f, 857.4f, 0.05f},
        {"frequency", 1.0f, 3001.0f, 0.01f},
    };

    for (const auto& c : cases)
    {
        const auto range = juce::String (c.range) == "release" ? releaseRange() : frequencyRange();
        EXPECT_NEAR (range.convertFrom0to1 (c.proportion), c.value, c.tolerance)
            << c.range << " " << c.proportion;
    }
}

TEST (LogRange, ConvertsValuesBackToClampedProportions)
{
    const auto frequency = frequencyRange();
    // ln (150 / 20) over ln (3001 / 20) is 2.015 / 5.011, about 0.402. Values outside the range
    // end at 0 or 1.
    EXPECT_NEAR (frequency.convertTo0to1 (150.0f), 0.4021f, 1.0e-4f);
    EXPECT_FLOAT_EQ (frequency.convertTo0to1 (5000.0f), 1.0f);
    EXPECT_NEAR (frequency.convertTo0to1 (1.0f), 0.0f, 1.0e-6f);

    const auto release = releaseRange();
    EXPECT_NEAR (release.convertTo0to1 (0.1f), 0.4905180f, 1.0e-6f);
    EXPECT_FLOAT_EQ (release.convertTo0to1 (0.0002f), 0.0f); // negative before the clamp
}

TEST (LogRange, ReleaseValuesReadBackThroughTheMapping)
{
    const auto release = releaseRange();
    const auto readBack = [&release] (float v)
    { return release.convertFrom0to1 (release.convertTo0to1 (v)); };

    // 0.0002 lies below the lowest value the mapping reaches, so its proportion clamps to 0 and it
    // comes back as 0.0109; 0.1 changes only by float rounding.
    EXPECT_FLOAT_EQ (readBack (0.0002f), 0.010894869f);
    EXPECT_FLOAT_EQ (readBack (0.1f), 0.099999987f);
}

TEST (LogRange, SnapsByClamping)
{
    const auto frequency = frequencyRange();
    EXPECT_EQ (frequency.snapToLegalValue (10.0f), 20.0f);
    EXPECT_EQ (frequency.snapToLegalValue (4000.0f), 3001.0f);
    EXPECT_EQ (frequency.snapToLegalValue (440.0f), 440.0f);
}
