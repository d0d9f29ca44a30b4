// MIDI notes through the processor with a tuning master of the tests' own (tests/master) in place
// of the tuning library: the processor's client is registered with that library's path.

#include "engine/KEPDrumAudioProcessor.h"
#include "engine/ParameterLayout.h"
#include "platform/MtsClient.h"
#include "support/BlockRenderer.h"
#include "support/MeasuredPitch.h"
#include "support/ScriptedPlayHead.h"
#include "support/TuningMasterControl.h"
#include "support/WrapperTypeScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480;

const juce::File tuningMaster{TUVAK_TUNING_MASTER};
const juce::File partialTuningMaster{TUVAK_PARTIAL_TUNING_MASTER};

// Index of the first of the two channels a voice has to itself in the renderer's output, counted
// after channels 0 and 1: voice 0 gives 2, voice 5 gives 12. Voices count from 0, so a MIDI
// channel must be lowered by one first.
int auxChannel (int voice)
{
    return 2 + 2 * voice;
}

juce::MidiBuffer noteOn (int channel, int note)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (channel, note, 1.0f), 0);
    return midi;
}

// A processor whose client is registered with the given library instead of the platform's, every
// voice a plain sine pair at ratio 1 with long releases, so that the rendered pitch on a voice's
// own output is twice its tuning.
class TunedProcessor
{
public:
    explicit TunedProcessor (const juce::File& library)
        : processor (KEPDrumAudioProcessor::StartState::layoutDefaults),
          renderer (processor, head, sampleRate, blockSize)
    {
        // The client the processor registered for itself is given back before the pointer is
        // overwritten, or its handle would be lost. The new one is stored in the same member, so
        // the processor's destructor deregisters it like its own.
        MTS_DeregisterClient (processor.mtsClient);
        processor.mtsClient = MTS_RegisterClient (library);

        // Tracks count from 1 in the parameter names, unlike the voices array. The 1.0f is a
        // normalised value, so each of these parameters goes to the top of its range.
        for (int n = 1; n <= KEPDrumAudioProcessor::numTracks; ++n)
            for (const auto* suffix : {" RELEASE1", " RELEASE2", " ALGO"})
                processor.getParameterState()
                    .getParameter (voiceParameterId (n, suffix))
                    ->setValueNotifyingHost (1.0f);
    }

    // Plays one note and returns the voice's rendered pitch over the next half second.
    double play (int channel, int note)
    {
        // The renderer's output keeps growing from one play to the next, so the length before this
        // note marks where its samples begin. Measuring from there keeps earlier notes' samples
        // out of the result. Before the first render there is no channel 0 to ask, hence the test
        // for empty.
        const auto start = renderer.output.empty() ? size_t{0} : renderer.channel (0).size();
        renderer.render (24000, noteOn (channel, note));
        const auto& samples = renderer.channel (auxChannel (channel - 1));
        return measuredPitch (std::vector<float> (samples.begin() + static_cast<long> (start), samples.end()),
                              sampleRate);
    }

    // The frequency the voice holds from its last tuned note, read straight from the processor, so
    // it can be compared exactly, without the error of measuring a pitch.
    double tuning (int channel) const
    {
        return processor.voices[static_cast<size_t> (channel - 1)].getTuningFrequency();
    }

    // The renderer is built from the processor and the play head, so it has to stay declared after
    // both; it is then also destroyed before them.
    KEPDrumAudioProcessor processor;
    ScriptedPlayHead head;
    BlockRenderer renderer;
};
} // namespace

TEST (KEPDrumAudioProcessorTuning, NotesOnChannelsOneToSixSoundAtTheMastersTable)
{
    const TuningMasterControl master (tuningMaster);
    // If another library answered, every expected frequency below would be meaningless, so the
    // test stops here.
    ASSERT_TRUE (master.isOurs());
    TunedProcessor tuned (tuningMaster);

    // MIDI channel c is the library's channel c - 1: channel 3 is the one the master tunes apart.
    for (int channel = 1; channel <= 6; ++channel)
    {
        for (const int note : {40, 76})
        {
            // Channel 3, for example, asks the master for channel 2. The stored tuning must equal
            // this exactly, while the pitch measured from samples is held to the quantised value
            // within 0.05.
            const double expected = TuningMasterControl::frequency (note, channel - 1);
            const double pitch = tuned.play (channel, note);
            EXPECT_EQ (tuned.tuning (channel), expected) << "channel " << channel << ", note " << note;
            EXPECT_NEAR (pitch, quantisedPitch (expected, sampleRate), 0.05)
                << "channel " << channel << ", note " << note;
        }
    }
}

TEST (KEPDrumAudioProcessorTuning, FilteredNoteHitsTheVoiceWithItsEarlierTuning)
{
    const TuningMasterControl master (tuningMaster);
    ASSERT_TRUE (master.isOurs());
    TunedProcessor tuned (tuningMaster);

    struct Case
    {
        int channel, tunedNote, filteredNote;
    };

    // Channels 1 and 4 share the general filtered note, 61; channel 3 has its own, 62. The tuned
    // notes are ones the master lets through, so each voice has a known tuning to keep.
    const Case cases[] = {{1, 70, TuningMasterControl::filteredNote},
                          {3, 70, TuningMasterControl::filteredNoteOnSeparateChannel},
                          {4, 50, TuningMasterControl::filteredNote}};

    for (const auto& c : cases)
    {
        const double earlier = TuningMasterControl::frequency (c.tunedNote, c.channel - 1);
        // This note only gives the voice a tuning. The filtered note after it must leave that
        // tuning alone and still sound, at the pitch of the first note.
        tuned.play (c.channel, c.tunedNote);
        const double pitch = tuned.play (c.channel, c.filteredNote);
        EXPECT_EQ (tuned.tuning (c.channel), earlier) << "channel " << c.channel;
        EXPECT_NEAR (pitch, quantisedPitch (earlier, sampleRate), 0.05) << "channel " << c.channel;
    }

    // The separate channel's filter is its own: there note 61 is tuned.
    tuned.play (3, TuningMasterControl::filteredNote);
    EXPECT_EQ (tuned.tuning (3), TuningMasterControl::frequency (TuningMasterControl::filteredNote, 2));
}

TEST (KEPDrumAudioProcessorTuning, MasterThatDisconnectsGivesEqualTemperamentAgain)
{
    const TuningMasterControl master (tuningMaster);
    ASSERT_TRUE (master.isOurs());
    TunedProcessor tuned (tuningMaster);

    tuned.play (2, 76);
    EXPECT_EQ (tuned.tuning (2), TuningMasterControl::frequency (76, 1));

    // Both notes are played while the master is away, and it is connected again before the checks.
    // The voices still hold equal temperament then, because a tuning is taken when a note starts
    // and not followed afterwards.
    master.setConnected (false);
    const double pitch = tuned.play (2, 76);
    // Note 62 on channel 3 is filtered while the master is connected, so a fresh tuning here shows
    // that the filter goes away together with the table.
    const double filtered = tuned.play (3, TuningMasterControl::filteredNoteOnSeparateChannel);
    master.setConnected (true);

    EXPECT_EQ (tuned.tuning (2), TuningMasterControl::equalTemperament (76));
    EXPECT_NEAR (pitch, quantisedPitch (TuningMasterControl::equalTemperament (76), sampleRate), 0.05);
    EXPECT_EQ (tuned.tuning (3), TuningMasterControl::equalTemperament (62)) << "nothing is filtered";
    EXPECT_NEAR (filtered, quantisedPitch (TuningMasterControl::equalTemperament (62), sampleRate), 0.05);

    // The same client picks up the table with its next note; nothing has to be registered again.
    tuned.play (2, 76);
    EXPECT_EQ (tuned.tuning (2), TuningMasterControl::frequency (76, 1)) << "connected again";
}

TEST (KEPDrumAudioProcessorTuning, TwoProcessorsRegisterTwiceAndDeregisterTwice)
{
    const TuningMasterControl master (tuningMaster);
    ASSERT_TRUE (master.isOurs());
    // The checks use differences from these counts, so registrations made earlier in the same run
    // do not disturb them.
    const int registered = master.registrations(), deregistered = master.deregistrations();

    // Held by pointer so that each processor can be destroyed at a chosen moment. The
    // deregistration inside the TunedProcessor constructor concerns the client of the platform's
    // library, which is why this master still counts none.
    auto first = std::make_unique<TunedProcessor> (tuningMaster);
    auto second = std::make_unique<TunedProcessor> (tuningMaster);
    EXPECT_EQ (master.registrations() - registered, 2);
    EXPECT_EQ (master.deregistrations() - deregistered, 0);

    first.reset();
    EXPECT_EQ (master.deregistrations() - deregistered, 1);
    second.reset();
    EXPECT_EQ (master.deregistrations() - deregistered, 2);
    EXPECT_EQ (master.registrations() - registered, 2);
}

// Without the library, or with one that lacks the tuning table, the notes sound exactly as with
// no client at all: equal temperament, nothing filtered.
TEST (KEPDrumAudioProcessorTuning, NoLibraryOrMissingEntryPointsGiveEqualTemperament)
{
    // Plays 18 notes, three on each of six channels. Notes 61 and 62 are the ones the connected
    // master would filter, so their tuning shows that no filter applies.
    const auto play = [] (TunedProcessor& tuned)
    {
        for (int channel = 1; channel <= 6; ++channel)
            for (const int note :
                 {76, TuningMasterControl::filteredNote, TuningMasterControl::filteredNoteOnSeparateChannel})
            {
                tuned.play (channel, note);
                EXPECT_EQ (tuned.tuning (channel), TuningMasterControl::equalTemperament (note))
                    << "channel " << channel << ", note " << note;
            }
    };

    TunedProcessor noClient (juce::File{});
    MTS_DeregisterClient (noClient.processor.mtsClient);
    // Cleared so that the processor is left with no client at all and not with a handle already
    // given back. Its output is the reference for the loop below.
    noClient.processor.mtsClient = nullptr;
    play (noClient);

    const TuningMasterControl partial (partialTuningMaster);
    // Makes sure the partial library really loads; otherwise its case would only repeat the one
    // with no library.
    ASSERT_TRUE (partial.isOurs());
    // The random identifier gives a path at which no file exists.
    const auto missing = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getChildFile ("no-tuning-library-" + juce::Uuid().toString());

    for (const auto& library : {missing, partialTuningMaster})
    {
        TunedProcessor tuned (library);
        play (tuned);

        // Compares every rendered sample of every channel exactly, which works because both
        // processors have played the same notes from the same start.
        EXPECT_EQ (tuned.renderer.output, noClient.renderer.output) << library.getFileName();
    }
}

TEST (KEPDrumAudioProcessorTuning, StandaloneNotesDoNotAskTheMaster)
{
    const TuningMasterControl master (tuningMaster);
    ASSERT_TRUE (master.isOurs());
    // Has to come before the processor, since JUCE fixes an AudioProcessor's wrapper type while it
    // is being constructed.
    const WrapperTypeScope standalone (juce::AudioProcessor::wrapperType_Standalone);
    TunedProcessor tuned (tuningMaster);

    tuned.play (1, TuningMasterControl::filteredNote);
    // Note 61 would be filtered by the master, yet here it is tuned, to about 277.18 Hz. The sum
    // is done in float and only then widened, because the exact comparison would fail on a result
    // worked out in double.
    EXPECT_EQ (tuned.tuning (1),
               static_cast<double> (8.1758f * std::pow (2.0f, static_cast<float> (61 / 12.0))));
}
