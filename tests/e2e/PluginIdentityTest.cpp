/*
 * Pins down what a host learns about the plug-in without running any audio: its scan result, its
 * buses and its parameter list. The parameter test compares by index against a list written out
 * here, so a parameter that is renamed, moved or inserted among them fails it, as does a changed
 * default. The scan test needs no instance; the other two create one of their own and stop if that
 * gives null.
 */
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct ExpectedParameter
{
    juce::String name;
    // On the host's 0 to 1 scale, not the plain value.
    double normalisedDefault;
};

// What a host must list, written out from the product's parameter table rather than from code.
std::vector<ExpectedParameter> expectedParameters()
{
    // The place of 150 on a logarithmic scale from 20 to 3001: ln 7.5 / ln 150.05 = 2.015 / 5.011,
    // about 0.402.
    const double frequencyDefault = std::log (150.0 / 20.0) / std::log (3001.0 / 20.0);
    const double releaseDefault = 0.4905180;
    std::vector<ExpectedParameter> list{{"Selected Pattern", 0.0}};

    // Sixteen entries a voice, thirteen of its own and three of its track, after the one above: 97
    // in total. Voice 2 Toggle is thus at index 17 and Track 2 at index 30.
    for (int n = 1; n <= 6; ++n)
    {
        const auto voice = "Voice " + juce::String (n) + " ";
        const auto track = "Track " + juce::String (n);
        list.insert (list.end(), {{voice + "Toggle", 1.0},
                                  {voice + "Solo", 0.0},
                                  {voice + "Level", 0.5},
                                  {voice + "Pan", 0.5},
                                  {voice + "Start Frequency", frequencyDefault},
                                  {voice + "End Frequency", frequencyDefault},
                                  {voice + "Ratio", 0.0},
                                  {voice + "Wave", 0.0},
                                  {voice + "Feedback", 0.0},
                                  {voice + "Release 1", releaseDefault},
                                  {voice + "Release 2", releaseDefault},
                                  {voice + "Speed", 0.0},
                                  {voice + "Algorithm", 0.0},
                                  {track, 0.0},
                                  {track + " Length", 7.0 / 15.0},
                                  {track + " Speed", 6.0 / 9.0}});
    }

    return list;
}
} // namespace

TEST (PluginIdentity, ScanReportsTheProduct)
{
    const auto description = PluginHost::describe();

    EXPECT_EQ (description.name, "Tuvak Pelora");
    EXPECT_EQ (description.manufacturerName, "KEP Co.");
    EXPECT_EQ (description.version, "1.3.1");
    EXPECT_EQ (description.category, "Instrument|Synth");
    EXPECT_TRUE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 0);
    EXPECT_EQ (description.pluginFormatName, "VST3");
}

TEST (PluginIdentity, InstanceHasSevenStereoOutputsAndNoInput)
{
    auto instance = PluginHost::createInstance();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), "Tuvak Pelora");
    EXPECT_EQ (instance->getBusCount (true), 0);
    // Fatal, because the loop dereferences getBus, which gives null for a bus that does not exist.
    ASSERT_EQ (instance->getBusCount (false), 7);

    for (int bus = 0; bus < 7; ++bus)
        EXPECT_EQ (instance->getBus (false, bus)->getCurrentLayout(), juce::AudioChannelSet::stereo()) << bus;

    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_DOUBLE_EQ (instance->getTailLengthSeconds(), 2.0);
}

TEST (PluginIdentity, HostSeesTheParametersInOrderWithTheirDefaults)
{
    auto instance = PluginHost::createInstance();
    ASSERT_NE (instance, nullptr);

    const auto expected = expectedParameters();
    const auto& parameters = instance->getParameters();
    // At least, not exactly, since the wrapper may add more. It is fatal because the loop below
    // indexes parameters up to the expected count.
    ASSERT_GE (parameters.size(), static_cast<int> (expected.size()));

    for (size_t i = 0; i < expected.size(); ++i)
    {
        auto* parameter = parameters[static_cast<int> (i)];
        EXPECT_EQ (parameter->getName (100), expected[i].name) << "index " << i;
        EXPECT_NEAR (parameter->getDefaultValue(), expected[i].normalisedDefault, 1.0e-5) << expected[i].name;
    }

    // Whatever the framework's client adds comes after ours and is not one of our names.
    for (int i = static_cast<int> (expected.size()); i < parameters.size(); ++i)
        EXPECT_FALSE (parameters[i]->getName (100).startsWith ("Voice ")) << i;
}
