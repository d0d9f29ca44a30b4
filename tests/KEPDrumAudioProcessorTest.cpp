#include "engine/KEPDrumAudioProcessor.h"
#include "support/WrapperTypeScope.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

juce::AudioProcessor::BusesLayout layoutOf (juce::Array<Set> inputs, juce::Array<Set> outputs)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses = inputs;
    layout.outputBuses = outputs;
    return layout;
}

juce::Array<Set> stereoOutputs (int count)
{
    juce::Array<Set> outputs;

    for (int i = 0; i < count; ++i)
        outputs.add (Set::stereo());

    return outputs;
}

struct LayoutCase
{
    const char* what;
    juce::AudioProcessor::BusesLayout layout;
    bool acceptedByPlugin;
};
} // namespace

TEST (KEPDrumAudioProcessor, DeclaresSevenNamedStereoOutputsAndNoInput)
{
    KEPDrumAudioProcessor processor;
    const char* names[] = {"Output", "Aux 1", "Aux 2", "Aux 3", "Aux 4", "Aux 5", "Aux 6"};

    EXPECT_EQ (processor.getBusCount (true), 0);
    ASSERT_EQ (processor.getBusCount (false), 7);

    for (int i = 0; i < 7; ++i)
    {
        auto* bus = processor.getBus (false, i);
        EXPECT_EQ (bus->getName(), names[i]);
        EXPECT_EQ (bus->getCurrentLayout(), Set::stereo());
        EXPECT_TRUE (bus->isEnabledByDefault());
    }
}

TEST (KEPDrumAudioProcessor, HostFacingValues)
{
    KEPDrumAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Tuvak Pelora");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 2.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.supportsMPE());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_NE (processor.mtsClient, nullptr);
    EXPECT_EQ (processor.currentPatternIndex.load(), -1);
}

TEST (KEPDrumAudioProcessor, BusLayoutRule)
{
    auto sevenWithMonoAux = stereoOutputs (7);
    sevenWithMonoAux.set (3, Set::mono());
    auto sevenWithDisabledAux = stereoOutputs (7);
    sevenWithDisabledAux.set (6, Set::disabled());
    auto monoMain = stereoOutputs (7);
    monoMain.set (0, Set::mono());
    auto eightWithOneMono = stereoOutputs (8);
    eightWithOneMono.set (4, Set::mono());

    const LayoutCase cases[] = {
        {"declared layout", layoutOf ({}, stereoOutputs (7)), true},
        {"disabled input bus", layoutOf ({Set::disabled()}, stereoOutputs (7)), true},
        {"enabled input bus", layoutOf ({Set::stereo()}, stereoOutputs (7)), false},
        {"mono main output", layoutOf ({}, monoMain), false},
        {"mono aux", layoutOf ({}, sevenWithMonoAux), false},
        {"disabled aux", layoutOf ({}, sevenWithDisabledAux), false},
        {"eight outputs, seven stereo", layoutOf ({}, eightWithOneMono), true},
        {"eight stereo outputs", layoutOf ({}, stereoOutputs (8)), false},
        {"main only", layoutOf ({}, stereoOutputs (1)), false},
    };

    KEPDrumAudioProcessor processor;

    for (const auto& c : cases)
    {
        {
            WrapperTypeScope vst3 (juce::AudioProcessor::wrapperType_VST3);
            EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.acceptedByPlugin) << c.what;
        }
        {
            WrapperTypeScope standalone (juce::AudioProcessor::wrapperType_Standalone);
            EXPECT_TRUE (processor.isBusesLayoutSupported (c.layout)) << c.what;
        }
    }
}
