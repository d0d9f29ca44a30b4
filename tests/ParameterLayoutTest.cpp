/*
 * Pins down the parameter list the processor gives its host: order, IDs, names, ranges, defaults
 * and types. Each test first sets a wrapper type and then builds a processor, since the layout
 * differs between plugin and standalone. One table describes a single block of sixteen parameters,
 * and a shared helper walks it six times from a given start index. Changing an ID, its place or a
 * range fails here.
 */
#include "engine/ParameterLayout.h"
#include "engine/KEPDrumAudioProcessor.h"
#include "support/WrapperTypeScope.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One parameter of a block. The suffixes are joined to a prefix that depends on the block number,
// so one row covers six parameters.
struct Row
{
    const char* idSuffix;
    const char* nameSuffix;
    // Chooses between the voice and the track form of both ID and name. It keeps the two SPEED
    // rows apart, which have the same suffixes but different ranges.
    bool voice;
    // The first three are plain values; the last is the same default mapped to 0..1. For LENGTH, 8
    // in 1..16 gives (8 - 1) / 15 = 7/15.
    float min, max, def, normalisedDefault;
};

// The sixteen parameters of each voice and track block, in host order.
const std::vector<Row> blockRows{
    {" TOGGLE", " Toggle", true, 0.0f, 1.0f, 1.0f, 1.0f},
    {" SOLO", " Solo", true, 0.0f, 1.0f, 0.0f, 0.0f},
    {" LEVEL", " Level", true, 0.0f, 1.0f, 0.5f, 0.5f},
    {" PAN", " Pan", true, 0.0f, 1.0f, 0.5f, 0.5f},
    {" FREQUENCY START", " Start Frequency", true, 20.0f, 3001.0f, 150.0f, 0.4021f},
    {" FREQUENCY END", " End Frequency", true, 20.0f, 3001.0f, 150.0f, 0.4021f},
    {" RATIO", " Ratio", true, 0.0f, 1.0f, 0.0f, 0.0f},
    {" WAVE", " Wave", true, 0.0f, 1.0f, 0.0f, 0.0f},
    {" FEEDBACK", " Feedback", true, 0.0f, 1.0f, 0.0f, 0.0f},
    {" RELEASE1", " Release 1", true, 0.0002f, 1.0f, 0.1f, 0.4905f},
    {" RELEASE2", " Release 2", true, 0.0002f, 1.0f, 0.1f, 0.4905f},
    {" SPEED", " Speed", true, 0.0f, 1.0f, 0.0f, 0.0f},
    {" ALGO", " Algorithm", true, 0.0f, 1.0f, 0.0f, 0.0f},
    {" MASK", "", false, 0.0f, 65535.0f, 0.0f, 0.0f},
    {" LENGTH", " Length", false, 1.0f, 16.0f, 8.0f, 7.0f / 15.0f},
    {" SPEED", " Speed", false, 1.0f, 10.0f, 7.0f, 6.0f / 9.0f},
};

// The index of "PATTERN" is passed as first: 0 in the plugin and 1 in the standalone, where the
// tempo precedes it.
void expectBlocks (const juce::Array<juce::AudioProcessorParameter*>& parameters, int first)
{
    // One pattern parameter plus 6 blocks of 16, after whatever comes before first. A wrong count
    // ends the helper here, before it indexes past the list.
    ASSERT_EQ (parameters.size(), first + 1 + 96);
    auto* pattern = dynamic_cast<juce::RangedAudioParameter*> (parameters[first]);
    EXPECT_EQ (pattern->getParameterID(), "PATTERN");
    EXPECT_EQ (pattern->getName (100), "Selected Pattern");
    EXPECT_EQ (pattern->getNormalisableRange().end, 15.0f);

    for (int n = 1; n <= 6; ++n)
    {
        for (size_t r = 0; r < blockRows.size(); ++r)
        {
            const auto& row = blockRows[r];
            // With first = 0, n = 2 and r = 3 the index is 0 + 1 + 16 + 3 = 20, the pan of voice
            // 2.
            const int index = first + 1 + (n - 1) * 16 + static_cast<int> (r);
            auto* p = dynamic_cast<juce::RangedAudioParameter*> (parameters[index]);
            ASSERT_NE (p, nullptr);
            const auto expectedId =
                row.voice ? voiceParameterId (n, row.idSuffix) : trackParameterId (n, row.idSuffix);
            const auto expectedName = (row.voice ? "Voice " + juce::String (n) + row.nameSuffix
                                                 : "Track " + juce::String (n) + row.nameSuffix);
            EXPECT_EQ (p->getParameterID(), expectedId);
            EXPECT_EQ (p->getName (100), expectedName);
            EXPECT_EQ (p->getVersionHint(), 1);
            EXPECT_FLOAT_EQ (p->getNormalisableRange().start, row.min) << expectedId;
            EXPECT_FLOAT_EQ (p->getNormalisableRange().end, row.max) << expectedId;
            // The default is stored normalised, so it is converted back before it is compared with
            // the plain value in the table.
            EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), row.def) << expectedId;
            // The looser tolerance allows for table figures rounded to four decimals, such as
            // 0.4021.
            EXPECT_NEAR (p->getDefaultValue(), row.normalisedDefault, 1.0e-4f) << expectedId;
        }
    }
}
} // namespace

TEST (ParameterLayout, PluginLayoutHasPatternThenSixBlocks)
{
    // Must come before the processor, whose constructor builds the layout for the wrapper type in
    // force at that time.
    WrapperTypeScope vst3 (juce::AudioProcessor::wrapperType_VST3);
    KEPDrumAudioProcessor probe;

    expectBlocks (probe.getParameters(), 0);
    EXPECT_EQ (probe.getParameterState().getParameter ("LOCAL BPM"), nullptr);
    EXPECT_EQ (probe.getParameterState().getRawParameterValue ("LOCAL BPM"), nullptr);
}

TEST (ParameterLayout, StandaloneLayoutStartsWithLocalTempo)
{
    WrapperTypeScope standalone (juce::AudioProcessor::wrapperType_Standalone);
    KEPDrumAudioProcessor probe;

    auto* bpm = dynamic_cast<juce::AudioParameterInt*> (probe.getParameters()[0]);
    ASSERT_NE (bpm, nullptr);
    EXPECT_EQ (bpm->getParameterID(), "LOCAL BPM");
    EXPECT_EQ (bpm->getName (100), "BPM");
    EXPECT_EQ (bpm->getRange(), juce::Range<int> (20, 303));
    EXPECT_EQ (bpm->get(), 120);
    // Everything after the tempo has the plugin's order, moved up by one index, which makes 98
    // parameters in all.
    expectBlocks (probe.getParameters(), 1);
}

TEST (ParameterLayout, TypesAndIntervals)
{
    WrapperTypeScope vst3 (juce::AudioProcessor::wrapperType_VST3);
    KEPDrumAudioProcessor probe;
    auto& s = probe.getParameterState();

    // The concrete class is checked as well as the range, because a bool, an int and a float can
    // share the same limits: ALGO is a whole number in 0..1, not a float.
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (s.getParameter ("VOICE3 TOGGLE")), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (s.getParameter ("VOICE6 ALGO")), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (s.getParameter ("ACTIVE TRACK 6 SPEED")), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (s.getParameter ("VOICE6 SPEED")), nullptr);

    // Plain floats snap to hundredths; logarithmic ones have no interval.
    EXPECT_FLOAT_EQ (s.getParameter ("VOICE1 LEVEL")->getNormalisableRange().interval, 0.01f);
    EXPECT_FLOAT_EQ (s.getParameter ("VOICE1 FREQUENCY START")->getNormalisableRange().interval, 0.0f);
    EXPECT_FLOAT_EQ (s.getParameter ("VOICE1 RELEASE2")->getNormalisableRange().interval, 0.0f);

    auto* mask = s.getParameter ("ACTIVE TRACK 2 MASK");
    // The mask maps linearly over 0..65535, so plain 4 is exactly 4/65535 with no skew.
    EXPECT_FLOAT_EQ (mask->convertTo0to1 (4.0f), 4.0f / 65535.0f);
    // The search is recursive, so parameters inside groups count too: 1 + 6 * 16 = 97.
    EXPECT_EQ (probe.getParameterTree().getParameters (true).size(), 97);
}
