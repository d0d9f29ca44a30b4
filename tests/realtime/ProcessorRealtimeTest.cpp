// What the audio thread does inside processBlock besides computing: allocations, locks taken and
// lock waits, counted on that thread only, during steady playback, MIDI, pattern switches and
// while another thread restores and saves states.

#include "AudioThreadProbe.h"
#include "engine/KEPDrumAudioProcessor.h"
#include "platform/MtsClient.h"
#include "support/PatternSignatures.h"
#include "support/ScriptedPlayHead.h"
#include "support/TuningMasterControl.h"
#include "support/WrapperTypeScope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

enum class NextBlock
{
    counted,
    uncounted,
    stop
};

std::string describe (const AudioThreadCounts& counts)
{
    return std::to_string (counts.allocations) + " allocations, " + std::to_string (counts.lockAcquisitions) +
           " locks taken, " + std::to_string (counts.lockWaits) + " lock waits";
}

class ProcessorRealtime : public testing::TestWithParam<juce::AudioProcessor::WrapperType>
{
protected:
    ProcessorRealtime() : wrapper (GetParam()), processor (std::make_unique<KEPDrumAudioProcessor>())
    {
        processor->setPlayHead (&playHead);
        processor->prepareToPlay (sampleRate, blockSize);

        // Every step of the default program's patterns on, so that hits start all the time.
        for (int p = 0; p < KEPDrumAudioProcessor::numPatterns; ++p)
            for (int t = 0; t < KEPDrumAudioProcessor::numTracks; ++t)
                processor->getTrackMaskHolder (p, t)->setValue (1.0f);

        if (GetParam() == juce::AudioProcessor::wrapperType_Standalone)
            processor->playRequested = true;
    }

    ~ProcessorRealtime() override { processor->setPlayHead (nullptr); }

    // Renders blocks on a thread of its own. Before each block, on that thread and not counted,
    // `next` may change what the host changes between blocks and fill the block's MIDI; only
    // processBlock itself is counted, and only when `next` says so.
    AudioThreadCounts render (const std::function<NextBlock (int block, juce::MidiBuffer& midi)>& next)
    {
        AudioThreadCounts counts;
        juce::AudioBuffer<float> buffer (processor->getTotalNumOutputChannels(), blockSize);

        std::thread audio (
            [&]
            {
                juce::MidiBuffer midi;
                midi.ensureSize (4096);

                for (int block = 0;; ++block)
                {
                    midi.clear();
                    const auto kind = next (block, midi);

                    if (kind == NextBlock::stop)
                        break;

                    if (kind == NextBlock::counted)
                    {
                        const AudioThreadProbe probe (counts);
                        processor->processBlock (buffer, midi);
                    }
                    else
                    {
                        processor->processBlock (buffer, midi);
                    }

                    playHead.advance (blockSize, sampleRate);
                    peak = juce::jmax (peak, buffer.getMagnitude (0, 0, blockSize));
                }
            });

        audio.join();
        return counts;
    }

    void selectPattern (int pattern)
    {
        auto* parameter = processor->getParameterState().getParameter ("PATTERN");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (pattern)));
    }

    const WrapperTypeScope wrapper;
    ScriptedPlayHead playHead{120.0, 0.0, true};
    std::unique_ptr<KEPDrumAudioProcessor> processor;
    float peak = 0.0f;
};

// Every kind of message a host may send, on every channel.
std::vector<juce::MidiMessage> everyKindOfMidi()
{
    std::vector<juce::MidiMessage> messages;

    for (int channel = 1; channel <= 16; ++channel)
    {
        messages.push_back (juce::MidiMessage::noteOn (channel, 60, static_cast<juce::uint8> (127)));
        messages.push_back (juce::MidiMessage::noteOn (channel, 127, static_cast<juce::uint8> (1)));
        messages.push_back (juce::MidiMessage::noteOn (channel, 0, static_cast<juce::uint8> (0)));
        messages.push_back (juce::MidiMessage::noteOff (channel, 60));
        messages.push_back (juce::MidiMessage::controllerEvent (channel, 7, 100));
        messages.push_back (juce::MidiMessage::pitchWheel (channel, 12000));
        messages.push_back (juce::MidiMessage::aftertouchChange (channel, 60, 50));
        messages.push_back (juce::MidiMessage::channelPressureChange (channel, 40));
        messages.push_back (juce::MidiMessage::programChange (channel, 3));
    }

    std::vector<juce::uint8> sysex (300, 0x11);
    messages.push_back (
        juce::MidiMessage::createSysExMessage (sysex.data(), static_cast<int> (sysex.size())));
    messages.push_back (juce::MidiMessage::tempoMetaEvent (400000));
    messages.push_back (juce::MidiMessage::tempoMetaEvent (0));
    messages.push_back (juce::MidiMessage::midiStart());
    messages.push_back (juce::MidiMessage::midiClock());
    messages.push_back (juce::MidiMessage::midiContinue());
    messages.push_back (juce::MidiMessage::midiStop());
    messages.push_back (juce::MidiMessage::midiStart());
    messages.push_back (juce::MidiMessage::allNotesOff (1));
    return messages;
}
} // namespace

TEST_P (ProcessorRealtime, SteadyPlaybackAllocatesNothingAndTakesNoLock)
{
    // The first block loads the selected pattern; the rest is steady playback, some 2 s of it.
    const auto counts = render (
        [] (int block, juce::MidiBuffer&) {
            return block == 0 ? NextBlock::uncounted : (block <= 400 ? NextBlock::counted : NextBlock::stop);
        });

    EXPECT_EQ (counts.allocations, 0) << describe (counts);
    EXPECT_EQ (counts.lockAcquisitions, 0) << describe (counts);
    EXPECT_EQ (counts.lockWaits, 0) << describe (counts);
    EXPECT_GT (peak, 0.0f) << "no hit sounded";
}

TEST_P (ProcessorRealtime, MidiAllocatesNothingAndTakesNoLock)
{
    const auto messages = everyKindOfMidi();
    const auto counts = render (
        [&] (int block, juce::MidiBuffer& midi)
        {
            for (size_t i = 0; i < messages.size(); ++i)
                midi.addEvent (messages[i], static_cast<int> (i % blockSize));

            return block == 0 ? NextBlock::uncounted : (block <= 64 ? NextBlock::counted : NextBlock::stop);
        });

    EXPECT_EQ (counts.allocations, 0) << describe (counts);
    EXPECT_EQ (counts.lockAcquisitions, 0) << describe (counts);
    EXPECT_EQ (counts.lockWaits, 0) << describe (counts);
}

// With a master connected, each note-on asks the tuning library for its filter and frequency; the
// master also disconnects and connects again between blocks.
TEST_P (ProcessorRealtime, MidiWithATuningMasterAllocatesNothingAndTakesNoLock)
{
    const juce::File tuningMaster{TUVAK_TUNING_MASTER};
    const TuningMasterControl master (tuningMaster);
    ASSERT_TRUE (master.isOurs());
    MTS_DeregisterClient (processor->mtsClient);
    processor->mtsClient = MTS_RegisterClient (tuningMaster);

    const auto messages = everyKindOfMidi();
    const auto counts = render (
        [&] (int block, juce::MidiBuffer& midi)
        {
            master.setConnected (block % 8 < 6);

            for (size_t i = 0; i < messages.size(); ++i)
                midi.addEvent (messages[i], static_cast<int> (i % blockSize));

            return block == 0 ? NextBlock::uncounted : (block <= 64 ? NextBlock::counted : NextBlock::stop);
        });
    master.setConnected (true);

    EXPECT_EQ (counts.allocations, 0) << describe (counts);
    EXPECT_EQ (counts.lockAcquisitions, 0) << describe (counts);
    EXPECT_EQ (counts.lockWaits, 0) << describe (counts);

    // The blocks' notes were the master's: one more shows it.
    if (GetParam() != juce::AudioProcessor::wrapperType_Standalone)
    {
        juce::AudioBuffer<float> buffer (processor->getTotalNumOutputChannels(), blockSize);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (3, 127, 1.0f), 0);
        processor->processBlock (buffer, midi);
        EXPECT_EQ (processor->voices[2].getTuningFrequency(), TuningMasterControl::frequency (127, 2));
    }
}

// A switch moves the live track values between the "ACTIVE TRACK" parameters and the holders of
// two patterns, telling the host and the holders' listeners of each: the framework's parameters
// take their listener locks for that, nobody else holds them here, and nothing is allocated.
TEST_P (ProcessorRealtime, PatternSwitchAllocatesNothingAndWaitsForNoLock)
{
    constexpr int switches = 32;
    const auto counts = render (
        [&] (int block, juce::MidiBuffer&)
        {
            if (block == 0)
                return NextBlock::uncounted;

            if (block > switches)
                return NextBlock::stop;

            selectPattern (block % KEPDrumAudioProcessor::numPatterns);
            return NextBlock::counted;
        });

    RecordProperty ("locksTakenPerSwitch", static_cast<int> (counts.lockAcquisitions / switches));
    EXPECT_EQ (counts.allocations, 0) << describe (counts) << " in " << switches << " switches";
    EXPECT_EQ (counts.lockWaits, 0) << describe (counts) << " in " << switches << " switches";
    EXPECT_EQ (processor->currentPatternIndex.load(), switches % KEPDrumAudioProcessor::numPatterns);
}

// Restores, saves and program changes on another thread, as hosts make them, while blocks run;
// the blocks after each restore load the restored pattern.
TEST_P (ProcessorRealtime, StateCallsOnAnotherThreadAllocateNothingOnTheAudioThread)
{
    const auto crafted = PatternSignature::crafted (1).makeState (4);
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};

    std::thread host (
        [&]
        {
            const auto letBlocksRun = [&]
            {
                for (const int target = blocks.load() + 2; blocks.load() < target;)
                    std::this_thread::yield();
            };

            for (int call = 0; call < 12; ++call)
            {
                juce::MemoryBlock saved;

                switch (call % 3)
                {
                case 0:
                    processor->setStateInformation (crafted.getData(), static_cast<int> (crafted.getSize()));
                    break;
                case 1:
                    processor->getStateInformation (saved);
                    processor->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
                    break;
                case 2:
                    processor->setCurrentProgram (call % processor->getNumPrograms());
                    break;
                }

                letBlocksRun();
            }

            done = true;
        });

    const auto counts = render (
        [&] (int block, juce::MidiBuffer&)
        {
            ++blocks;
            return block == 0 ? NextBlock::uncounted : (done ? NextBlock::stop : NextBlock::counted);
        });

    host.join();
    RecordProperty ("audioThreadLocks", static_cast<int> (counts.lockAcquisitions));
    RecordProperty ("audioThreadLockWaits", static_cast<int> (counts.lockWaits));
    EXPECT_EQ (counts.allocations, 0) << describe (counts);
}

INSTANTIATE_TEST_SUITE_P (
    Wrappers, ProcessorRealtime,
    testing::Values (juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_Standalone),
    [] (const testing::TestParamInfo<juce::AudioProcessor::WrapperType>& wrapperInfo)
    { return wrapperInfo.param == juce::AudioProcessor::wrapperType_Standalone ? "Standalone" : "Plugin"; });
