#include "PluginHost.h"
#include "support/BlockRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

TEST (PluginProcessing, WritesEveryOutputSampleOfEveryBlock)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    auto instance = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (instance, nullptr);

    instance->prepareToPlay (sampleRate, blockSize);
    const int channels = instance->getTotalNumOutputChannels();
    ASSERT_EQ (channels, 14);

    juce::AudioBuffer<float> buffer (channels, blockSize);

    // A note on every channel the instrument listens to, then blocks without any.
    for (int block = 0; block < 8; ++block)
    {
        // NaN wherever the plug-in writes nothing.
        for (int channel = 0; channel < channels; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel),
                                               std::numeric_limits<float>::quiet_NaN(), blockSize);

        juce::MidiBuffer midi;

        if (block == 0)
            for (int midiChannel = 1; midiChannel <= 6; ++midiChannel)
                midi.addEvent (juce::MidiMessage::noteOn (midiChannel, 60, static_cast<juce::uint8> (100)),
                               midiChannel * 16);

        instance->processBlock (buffer, midi);

        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)))
                    << "block " << block << ", channel " << channel << ", sample " << i;
    }

    instance->releaseResources();
}

namespace
{
constexpr double hostRate = 48000.0;
constexpr int hostMaximumBlock = 512;

// Sizes cycled until they make up `total` samples (the last one cut to fit).
std::vector<int> blocksOf (const std::vector<int>& cycle, int total)
{
    std::vector<int> lengths;

    for (size_t i = 0; total > 0; ++i)
    {
        const int length = juce::jmin (total, cycle[i % cycle.size()]);
        lengths.push_back (length);
        total -= length;
    }

    return lengths;
}

// A hosted instance whose track 1 plays steps 1 and 3 at x4: at 120 bpm hits at 0 and a quarter
// of a second into the bar. The other tracks play nothing. Every block's buffer starts as NaN.
class PluginSteps : public testing::Test
{
protected:
    void SetUp() override
    {
        instance = PluginHost::createInstance (hostRate, hostMaximumBlock);
        ASSERT_NE (instance, nullptr);
        renderer = std::make_unique<BlockRenderer> (*instance, head, hostRate, hostMaximumBlock);
        renderer->poisonBuffers = true;
        renderer->render (hostMaximumBlock); // loads the pattern into the live track parameters
        PluginHost::shortenReleases (*instance);

        for (int n = 1; n <= 6; ++n)
            PluginHost::setPlain (*instance, "Track " + juce::String (n), n == 1 ? 0b101 : 0);

        renderer->render (hostMaximumBlock); // the host's changes reach the plug-in with a block
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    ScriptedPlayHead head{120.0, 0.0, false};
    std::unique_ptr<BlockRenderer> renderer;
};

// From the start of the bar, half a second: the onsets on track 1's auxiliary bus, which must be
// where the steps fall at this rate, to the sample the step's position first reaches (one sample
// of slack for the rounding of positions summed from the block's start).
void expectStepsOnTheirSamples (BlockRenderer& renderer, const std::vector<int>& lengths,
                                const std::string& label)
{
    renderer.playHead.restart (0.0);
    renderer.playHead.info.setIsPlaying (true);
    renderer.output.clear();
    renderer.renderBlocks (lengths);

    const auto onsets = renderer.onsets (2);
    const int secondStep = static_cast<int> (std::ceil (renderer.sampleRate / 4.0));
    ASSERT_EQ (onsets.size(), 2u) << label;
    EXPECT_EQ (onsets[0], 0) << label;
    EXPECT_NEAR (onsets[1], secondStep, 1) << label;
    EXPECT_EQ (renderer.firstBadSample(), "") << label;
}
} // namespace

TEST_F (PluginSteps, BlocksOfEverySizeUpToTheMaximumKeepStepsOnTheirSamples)
{

    const struct
    {
        const char* label;
        std::vector<int> cycle;
    } cases[] = {
        {"the maximum", {hostMaximumBlock}},
        {"empty and single samples", {0, 1, 1, 0, 2, 1}},
        {"odd sizes", {1, 3, 17, 127, 511, 0, 255}},
        {"the maximum between small ones", {hostMaximumBlock, 1, 0, hostMaximumBlock, 7}},
    };

    for (const auto& c : cases)
        expectStepsOnTheirSamples (*renderer, blocksOf (c.cycle, 24000), c.label);
}

// A host may prepare again between any two blocks, at another rate and block size, with or
// without releasing first: the voices follow the new rate and the steps stay on their samples.
TEST_F (PluginSteps, PreparesAgainMidPlaybackAtAnyRateAndBlockSize)
{

    const struct
    {
        double rate;
        int blockSize;
    } setups[] = {{22050.0, 64},    {44100.0, 441},  {88200.0, 1024}, {96000.0, 33},
                  {176400.0, 4096}, {192000.0, 777}, {32000.0, 1},    {48000.0, hostMaximumBlock}};

    for (size_t i = 0; i < std::size (setups); ++i)
    {
        const auto& setup = setups[i];
        const auto label = std::to_string (setup.rate) + " Hz, blocks of " + std::to_string (setup.blockSize);

        // Mid-playback: the transport runs and a note sounds on voice 4 across the change.
        head.info.setIsPlaying (true);
        juce::MidiBuffer note;
        note.addEvent (juce::MidiMessage::noteOn (4, 60, static_cast<juce::uint8> (100)), 0);
        renderer->output.clear();
        renderer->render (renderer->blockSize, note);
        renderer->prepare (setup.rate, setup.blockSize, i % 2 == 1);
        renderer->render (3 * setup.blockSize, note);
        EXPECT_FALSE (renderer->isSilent (8)) << label;
        EXPECT_EQ (renderer->firstBadSample(), "") << label;

        const int halfASecond = static_cast<int> (setup.rate / 2.0);
        expectStepsOnTheirSamples (*renderer, blocksOf ({setup.blockSize}, halfASecond), label);
    }
}

// Hosts without a transport, or with one that leaves things out: the sequencer rests where it
// has nothing to follow, MIDI notes still sound, and a usable position brings the steps back.
TEST_F (PluginSteps, PlayHeadsWithoutAPositionOrATempo)
{

    const struct
    {
        const char* label;
        bool playHead, answers, tempo, position;
        double bpm, ppq;
    } cases[] = {
        {"no play head", false, true, true, true, 120.0, 0.0},
        {"no position", true, false, true, true, 120.0, 0.0},
        {"no tempo", true, true, false, true, 120.0, 0.0},
        {"no musical position", true, true, true, false, 120.0, 0.0},
        {"tempo 0", true, true, true, true, 0.0, 0.0},
        {"a count-in before the song", true, true, true, true, 120.0, -2.0},
    };

    for (const auto& c : cases)
    {
        instance->setPlayHead (c.playHead ? &head : nullptr);
        head.answers = c.answers;
        head.givesTempo = c.tempo;
        head.givesPosition = c.position;
        head.info.setBpm (c.bpm);
        head.restart (c.ppq);
        head.info.setIsPlaying (true);

        renderer->output.clear();
        renderer->render (8 * hostMaximumBlock, PluginHost::noteOnEveryVoice());
        EXPECT_EQ (renderer->firstBadSample(), "") << c.label;

        for (int aux = 1; aux <= 6; ++aux)
            EXPECT_FALSE (renderer->isSilent (2 * aux)) << c.label << ", aux " << aux;

        instance->setPlayHead (&head);
        head.answers = head.givesTempo = head.givesPosition = true;
        head.info.setBpm (120.0);
        expectStepsOnTheirSamples (*renderer, blocksOf ({hostMaximumBlock}, 24000), c.label);
    }
}

// Parameter values and positions down in the denormal range, and the extremes of each range: the
// output stays finite and holds no denormal.
TEST (PluginProcessing, DenormalRangeValuesGiveFiniteOutputWithoutDenormals)
{
    const struct
    {
        const char* label;
        float parameters;
        double bpm, ppq;
    } cases[] = {
        {"every parameter at 0", 0.0f, 120.0, 0.0},
        {"every parameter at the smallest denormal", std::numeric_limits<float>::denorm_min(), 120.0,
         std::numeric_limits<double>::denorm_min()},
        {"every parameter just below the normal range", 1.0e-38f, std::numeric_limits<double>::denorm_min(),
         std::numeric_limits<double>::denorm_min()},
        {"every parameter at 1", 1.0f, 120.0, 1.0e-300},
        {"every parameter just below 1", 1.0f - std::numeric_limits<float>::epsilon(), 300.0, 1.0e9},
    };

    for (const auto& c : cases)
    {
        auto instance = PluginHost::createInstance (hostRate, hostMaximumBlock);
        ASSERT_NE (instance, nullptr);
        ScriptedPlayHead head (c.bpm, c.ppq, true);
        BlockRenderer renderer (*instance, head, hostRate, hostMaximumBlock);
        renderer.poisonBuffers = true;
        renderer.render (hostMaximumBlock);
        PluginHost::setEveryParameter (*instance, c.parameters);

        // Hits from MIDI and from the steps, then their tails: two seconds.
        renderer.render (2 * static_cast<int> (hostRate), PluginHost::noteOnEveryVoice());
        EXPECT_EQ (renderer.firstBadSample(), "") << c.label;
    }
}
