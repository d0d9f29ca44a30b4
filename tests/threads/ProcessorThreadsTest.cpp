// The processor as hosts drive it from several threads at once: an audio thread renders blocks
// (with MIDI and automation, and a prepareToPlay at another rate and size now and then) while the
// message thread restores states, changes programs and patterns, copies patterns, edits step
// values and polls what the editor polls, and a host thread of its own saves and restores. Built
// with ThreadSanitizer in CI.

#include "engine/KEPDrumAudioProcessor.h"
#include "engine/StateBlob.h"
#include "support/PatternSignatures.h"
#include "support/ScriptedPlayHead.h"
#include "support/WrapperTypeScope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace
{
using Signature = PatternSignature;

constexpr int numTracks = KEPDrumAudioProcessor::numTracks;

// A state call that replaces patterns, as the audio thread sees it: while one is under way, or
// when one ended during a block, that block's view of the patterns is in passage.
struct StateCallTracker
{
    std::atomic<int> inFlight{0};
    std::atomic<int> finished{0};

    template <typename Call> void run (Call&& call)
    {
        ++inFlight;
        call();
        ++finished;
        --inFlight;
    }

    struct Mark
    {
        int inFlight, finished;
    };

    Mark mark() const { return {inFlight.load(), finished.load()}; }

    static bool quietBetween (Mark before, Mark after)
    {
        return before.inFlight == 0 && after.inFlight == 0 && before.finished == after.finished;
    }
};

struct Source
{
    Signature signature;
    juce::MemoryBlock state; // empty for a factory program
    int program = -1;
    int selectedPattern = 0;
};

class ProcessorThreads : public testing::TestWithParam<juce::AudioProcessor::WrapperType>
{
protected:
    // Two crafted states and three factory programs, each with its pattern values as a restore
    // leaves them in the holders.
    static std::vector<Source> makeSources()
    {
        std::vector<Source> sources;

        for (int crafted = 1; crafted <= 2; ++crafted)
        {
            Source source;
            source.signature = Signature::crafted (crafted);
            source.selectedPattern = crafted * 5;
            source.state = source.signature.makeState (source.selectedPattern);
            sources.push_back (std::move (source));
        }

        KEPDrumAudioProcessor scratch (KEPDrumAudioProcessor::StartState::layoutDefaults);

        for (int program : {0, 5, 13})
        {
            scratch.setCurrentProgram (program);
            Source source;
            source.signature = Signature::ofHolders (scratch);
            source.program = program;
            sources.push_back (std::move (source));
        }

        return sources;
    }

    // Whether a copied pattern is one source's pattern whole, not tracks of two.
    static bool isSomeSourcesPattern (const std::vector<Source>& sources, int pattern,
                                      const juce::ValueTree& copied)
    {
        const auto tracks = Signature::ofPatternTree (copied);

        for (const auto& source : sources)
            if (source.signature.tracks[static_cast<size_t> (pattern)] == tracks)
                return true;

        return false;
    }

    static bool matchesSomeSource (const std::vector<Source>& sources, const Signature& signature)
    {
        for (const auto& source : sources)
            if (source.signature == signature)
                return true;

        return false;
    }
};

// What the audio thread found wrong, kept to be reported on the test's own thread.
struct AudioThreadFindings
{
    int blocks = 0;
    int quietBlocksChecked = 0;
    int nonFiniteBlocks = 0;
    int liveValuesNotTheLoadedPattern = 0;
    int stepTablesNotTheLoadedPattern = 0;
    int holdersMixedFromSources = 0;
};
} // namespace

TEST_P (ProcessorThreads, StateCallsProgramsAndPatternSwitchesWhileBlocksRun)
{
    const auto wrapperType = GetParam();
    const WrapperTypeScope wrapper (wrapperType);
    const auto sources = makeSources();
    KEPDrumAudioProcessor processor;
    auto& state = processor.getParameterState();
    auto* patternParameter = state.getParameter ("PATTERN");
    auto* voiceLevel = state.getParameter ("VOICE2 LEVEL");
    StateCallTracker tracker;
    std::atomic<bool> messageThreadDone{false}, hostThreadDone{false}, automating{true};
    AudioThreadFindings found;
    std::atomic<int> blocksRendered{0};

    // Lets a few blocks run after a call, so that blocks between calls come up too.
    const auto letBlocksRun = [&]
    {
        for (const int target = blocksRendered.load() + 3; blocksRendered.load() < target;)
            std::this_thread::yield();
    };

    constexpr int maximumBlockSize = 256;
    ScriptedPlayHead playHead (133.0, 0.0, true);
    processor.setPlayHead (&playHead);

    std::thread audio (
        [&]
        {
            // Rates and sizes that a host may switch to between blocks.
            constexpr std::array<std::pair<double, int>, 4> setups{
                {{48000.0, 128}, {22050.0, 33}, {96000.0, maximumBlockSize}, {44100.0, 1}}};
            juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), maximumBlockSize);
            juce::MidiBuffer notes, none;

            for (int channel = 1; channel <= 8; ++channel)
            {
                notes.addEvent (
                    juce::MidiMessage::noteOn (channel, 36 + channel, static_cast<juce::uint8> (100)), 0);
                notes.addEvent (juce::MidiMessage::noteOff (channel, 36 + channel), 3);
            }

            double sampleRate = 0.0;
            int blockSize = 0;

            for (int block = 0; !(messageThreadDone && hostThreadDone); ++block)
            {
                if (block % 64 == 0)
                {
                    const auto setup = setups[static_cast<size_t> (block / 64) % setups.size()];
                    sampleRate = setup.first;
                    blockSize = setup.second;
                    processor.prepareToPlay (sampleRate, blockSize);
                }

                if (wrapperType == juce::AudioProcessor::wrapperType_Standalone && block % 50 == 0)
                    processor.playRequested = true; // as the editor's play button would

                // The host's automation arrives on the audio thread, just before the block.
                if (automating && block % 5 == 0)
                    voiceLevel->setValueNotifyingHost (static_cast<float> (block % 11) / 10.0f);

                if (automating && block % 37 == 0)
                    patternParameter->setValueNotifyingHost (
                        patternParameter->convertTo0to1 (static_cast<float> (block % 16)));

                const auto before = tracker.mark();
                buffer.setSize (buffer.getNumChannels(), blockSize, false, false, true);
                processor.processBlock (buffer, block % 7 == 0 ? notes : none);
                playHead.advance (blockSize, sampleRate);
                ++found.blocks;
                ++blocksRendered;

                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    for (int i = 0; i < blockSize; ++i)
                        if (!std::isfinite (buffer.getSample (channel, i)))
                        {
                            ++found.nonFiniteBlocks;
                            channel = buffer.getNumChannels();
                            break;
                        }

                // Between state calls the patterns stand still: the block loaded the selected
                // pattern whole (unless a save held the hand-over, when it waits a block), the
                // track players play its steps, and every pattern comes from one source. What is
                // read here counts only when no state call came up before it was all read.
                const int loaded = processor.currentPatternIndex.load();

                if (loaded < 0)
                    continue;

                const auto holders = Signature::ofHolders (processor);
                const bool liveIsLoaded =
                    Signature::live (processor) == holders.tracks[static_cast<size_t> (loaded)];
                bool tablesAreLoaded = true;

                for (int t = 0; t < numTracks; ++t)
                    tablesAreLoaded =
                        tablesAreLoaded && processor.trackPlayers[static_cast<size_t> (t)].stepLocks.load() ==
                                               processor.getStepValueHolder (loaded, t, 0, 0);

                if (!StateCallTracker::quietBetween (before, tracker.mark()))
                    continue;

                ++found.quietBlocksChecked;
                found.liveValuesNotTheLoadedPattern += liveIsLoaded ? 0 : 1;
                found.stepTablesNotTheLoadedPattern += tablesAreLoaded ? 0 : 1;
                found.holdersMixedFromSources += matchesSomeSource (sources, holders) ? 0 : 1;
            }
        });

    std::vector<juce::String> savesMixedFromSources;

    std::thread host (
        [&]
        {
            for (int round = 0; round < 12; ++round)
            {
                juce::MemoryBlock saved;
                processor.getStateInformation (saved);

                const auto tree = readStateTree (saved.getData(), static_cast<int> (saved.getSize()));

                if (!matchesSomeSource (sources, Signature::ofTree (tree)))
                    savesMixedFromSources.push_back ("save " + juce::String (round));

                if (round % 3 != 0)
                    tracker.run (
                        [&] {
                            processor.setStateInformation (saved.getData(),
                                                           static_cast<int> (saved.getSize()));
                        });

                letBlocksRun();
            }

            hostThreadDone = true;
        });

    // The message thread: the host's program and state calls, the editor's edits and polls.
    std::mt19937 random (6);
    std::vector<juce::String> copiesMixedFromSources;

    for (int call = 0; call < 60; ++call)
    {
        const auto& source = sources[random() % sources.size()];

        switch (call % 6)
        {
        case 0:
        case 3:
            tracker.run (
                [&]
                {
                    if (source.program >= 0)
                        processor.setCurrentProgram (source.program);
                    else
                        processor.setStateInformation (source.state.getData(),
                                                       static_cast<int> (source.state.getSize()));
                });
            break;

        case 1:
        case 4:
            patternParameter->setValueNotifyingHost (
                patternParameter->convertTo0to1 (static_cast<float> (random() % 16)));
            break;

        case 2:
            // Copies while the host's thread may be restoring: each one of a single state.
            for (int copy = 0; copy < 8; ++copy)
            {
                const int pattern = static_cast<int> (random() % 16);
                juce::ValueTree clipboard ("clipboard");
                processor.copyPattern (pattern, clipboard);

                if (!isSomeSourcesPattern (sources, pattern, clipboard))
                    copiesMixedFromSources.push_back ("copy of pattern " + juce::String (pattern));
            }
            break;

        case 5:
        {
            // The step grid edits step values, Time and Skip of the loaded pattern while it plays.
            const int pattern = juce::jmax (0, processor.currentPatternIndex.load());
            const int track = static_cast<int> (random() % numTracks);
            const int step = static_cast<int> (random() % 16);
            processor.getStepValueHolder (pattern, track, step, static_cast<int> (random() % 11))
                ->setValueNotifyingHost (0.25f);
            processor.getStepTimeHolder (pattern, track, step)->setValueNotifyingHost (0.5f);
            processor.getStepSkipHolder (pattern, track, step)->setValueNotifyingHost (0.1f);
            break;
        }
        }

        letBlocksRun();

        // The editor's timer.
        processor.stateRestored.exchange (false);
        processor.patternChanged.exchange (false);

        for (int t = 0; t < numTracks; ++t)
        {
            EXPECT_GE (processor.publishedSteps[static_cast<size_t> (t)].load(), -1);
            EXPECT_LT (processor.trackPlayers[static_cast<size_t> (t)].currentStep.load(), 16);
            EXPECT_NE (processor.trackPlayers[static_cast<size_t> (t)].stepTimes.load(), nullptr);
        }
    }

    // The last word: the first crafted state, with nothing else under way, not even automation.
    host.join();
    automating = false;
    letBlocksRun();
    const auto& last = sources.front();
    tracker.run (
        [&]
        { processor.setStateInformation (last.state.getData(), static_cast<int> (last.state.getSize())); });
    messageThreadDone = true;
    audio.join();

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 16);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    processor.setPlayHead (nullptr);

    EXPECT_EQ (found.nonFiniteBlocks, 0) << "of " << found.blocks;
    EXPECT_GT (found.quietBlocksChecked, 0) << "of " << found.blocks;
    EXPECT_EQ (found.liveValuesNotTheLoadedPattern, 0) << "of " << found.quietBlocksChecked;
    EXPECT_EQ (found.stepTablesNotTheLoadedPattern, 0) << "of " << found.quietBlocksChecked;
    EXPECT_EQ (found.holdersMixedFromSources, 0) << "of " << found.quietBlocksChecked;
    EXPECT_TRUE (savesMixedFromSources.empty()) << savesMixedFromSources.front();
    EXPECT_TRUE (copiesMixedFromSources.empty()) << copiesMixedFromSources.front();

    EXPECT_EQ (processor.currentPatternIndex.load(), last.selectedPattern);
    EXPECT_TRUE (Signature::ofHolders (processor) == last.signature);
    EXPECT_TRUE (Signature::live (processor) ==
                 last.signature.tracks[static_cast<size_t> (last.selectedPattern)]);
}

INSTANTIATE_TEST_SUITE_P (
    Wrappers, ProcessorThreads,
    testing::Values (juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_Standalone),
    [] (const testing::TestParamInfo<juce::AudioProcessor::WrapperType>& wrapperInfo)
    { return wrapperInfo.param == juce::AudioProcessor::wrapperType_Standalone ? "Standalone" : "Plugin"; });
