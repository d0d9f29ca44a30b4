#pragma once

#include "engine/KEPDrumAudioProcessor.h"

#include <gtest/gtest.h>

#include <vector>

// Every parameter's and every pattern-store holder's normalised value.
inline std::vector<float> everyValue (KEPDrumAudioProcessor& p)
{
    std::vector<float> values;

    for (auto* parameter : p.getParameters())
        values.push_back (parameter->getValue());

    for (int pattern = 0; pattern < 16; ++pattern)
        for (int t = 0; t < 6; ++t)
        {
            values.push_back (p.getTrackMaskHolder (pattern, t)->getValue());
            values.push_back (p.getTrackSettingHolder (pattern, t, 0)->getValue());
            values.push_back (p.getTrackSettingHolder (pattern, t, 1)->getValue());

            for (int s = 0; s < 16; ++s)
            {
                values.push_back (p.getStepTimeHolder (pattern, t, s)->getValue());
                values.push_back (p.getStepSkipHolder (pattern, t, s)->getValue());

                for (int k = 0; k < 11; ++k)
                    values.push_back (p.getStepValueHolder (pattern, t, s, k)->getValue());
            }
        }

    return values;
}

// States hold plain values, so the log ranges' round trip may move a normalised value by a hair.
inline void expectSameValues (const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1.0e-6f) << i;
}
