#include "PluginHost.h"
#include "support/BlockRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 1000;

// The first block loads pattern 1 into the live track parameters; after it the host's edits stay.
// A new instance plays the default program's pattern, so every track starts empty here.
void loadPatternAndShortenReleases (juce::AudioPluginInstance& instance, BlockRenderer& renderer)
{
    renderer.render (blockSize);
    PluginHost::shortenReleases (instance);

    for (int n = 1; n <= 6; ++n)
        PluginHost::setPlain (instance, "Track " + juce::String (n), 0.0f);
}
} // namespace

// At 120 bpm and 48 kHz the host's play head moves a quarter note every 24000 samples: an x4 step
// is 6000 samples, and steps 1 and 3 sound at samples 0 and 12000 of the bar.
TEST (PluginPlayback, StepsFollowTheHostsPlayHead)
{
    auto instance = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (instance, nullptr);
    ScriptedPlayHead head (120.0, 0.0, false);
    BlockRenderer renderer (*instance, head, sampleRate, blockSize);
    loadPatternAndShortenReleases (*instance, renderer);
    PluginHost::setPlain (*instance, "Track 1", 0b101);
    PluginHost::setPlain (*instance, "Track 2", 0b10);
    renderer.render (blockSize); // the host's parameter changes reach the plug-in with a block

    head.startPpq = 0.0;
    head.info.setTimeInSamples (0);
    head.info.setPpqPosition (0.0);
    head.info.setIsPlaying (true);
    renderer.output.clear();
    renderer.render (24000);

    EXPECT_EQ (renderer.onsets (2), (std::vector<int>{0, 12000})) << "aux 1";
    EXPECT_EQ (renderer.onsets (4), (std::vector<int>{6000})) << "aux 2";
    EXPECT_EQ (renderer.onsets (0), (std::vector<int>{0, 6000, 12000})) << "main";

    for (int aux = 3; aux <= 6; ++aux)
        EXPECT_TRUE (isSilent (renderer.channel (2 * aux))) << "aux " << aux;
}

TEST (PluginPlayback, StoppedHostTransportFiresNothing)
{
    auto instance = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (instance, nullptr);
    ScriptedPlayHead head (120.0, 0.0, false);
    BlockRenderer renderer (*instance, head, sampleRate, blockSize);
    loadPatternAndShortenReleases (*instance, renderer);
    PluginHost::setPlain (*instance, "Track 1", 0xffff);
    renderer.render (24000);

    EXPECT_TRUE (isSilent (renderer.channel (0)));
}

TEST (PluginPlayback, MidiNotesOnChannelsOneToSixPlayTheirVoices)
{
    auto instance = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (instance, nullptr);
    ScriptedPlayHead head (120.0, 0.0, false);
    BlockRenderer renderer (*instance, head, sampleRate, blockSize);
    renderer.render (blockSize);
    renderer.output.clear();

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (4, 60, 0.5f), 0);
    midi.addEvent (juce::MidiMessage::noteOn (7, 60, 0.5f), 0);
    renderer.render (blockSize, midi);

    for (int aux = 1; aux <= 6; ++aux)
        EXPECT_EQ (isSilent (renderer.channel (2 * aux)), aux != 4) << "aux " << aux;

    EXPECT_FALSE (isSilent (renderer.channel (0)));
}

TEST (PluginPlayback, HostStateRoundTripRestoresPatternsAndParameters)
{
    auto source = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (source, nullptr);
    ScriptedPlayHead head (120.0, 0.0, false);
    {
        BlockRenderer renderer (*source, head, sampleRate, blockSize);
        renderer.render (blockSize);
        PluginHost::setPlain (*source, "Track 3", 0x1234);
        PluginHost::setPlain (*source, "Voice 5 Level", 0.25f);
        renderer.render (blockSize);
    }

    juce::MemoryBlock state;
    source->getStateInformation (state);
    source.reset();

    auto target = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (target, nullptr);
    target->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    BlockRenderer renderer (*target, head, sampleRate, blockSize);
    renderer.render (blockSize); // the restored pattern is loaded into the live parameters

    EXPECT_EQ (PluginHost::findParameter (*target, "Track 3")
                   ->getText (PluginHost::findParameter (*target, "Track 3")->getValue(), 100),
               juce::String (0x1234));
    EXPECT_NEAR (PluginHost::findParameter (*target, "Voice 5 Level")->getValue(), 0.25f, 1.0e-6);
}
