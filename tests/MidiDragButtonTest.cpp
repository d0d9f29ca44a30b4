#include "presets/MidiDragButton.h"
#include "support/MidiExportSetup.h"
#include "support/SyntheticMouseEvent.h"

#include <gtest/gtest.h>

#if !JUCE_WINDOWS
#include <sys/stat.h>
#endif

#include <vector>

namespace
{
struct Note
{
    int channel;
    int note;
    int velocity;
    bool on;
    double time;
};

std::vector<Note> notesOf (const juce::MidiMessageSequence& track)
{
    std::vector<Note> notes;

    for (const auto* event : track)
    {
        const auto& m = event->message;

        if (m.isNoteOnOrOff())
            notes.push_back (
                {m.getChannel(), m.getNoteNumber(), m.getVelocity(), m.isNoteOn(), m.getTimeStamp()});
    }

    return notes;
}

// Whether each note event is an on or an off, and its time in ticks.
void expectOnsAndOffs (const std::vector<Note>& notes, const std::vector<std::pair<bool, double>>& expected)
{
    ASSERT_EQ (notes.size(), expected.size());

    for (size_t i = 0; i < notes.size(); ++i)
    {
        EXPECT_EQ (notes[i].on, expected[i].first) << i;
        EXPECT_EQ (notes[i].time, expected[i].second) << i;
    }
}

class MidiDragButtonTest : public testing::Test
{
protected:
    void SetUp() override { file = temporary.folder.getChildFile ("export.mid"); }

    // Writes the whole pattern and reads it back.
    juce::MidiFile exported()
    {
        EXPECT_TRUE (file.replaceWithText ("old content that is longer than any header"));
        EXPECT_TRUE (button.writeMidiFile (file));
        juce::MidiFile midi;
        int format = -1;
        EXPECT_TRUE (readMidiFile (file, midi, format));
        EXPECT_EQ (format, 1);
        EXPECT_EQ (midi.getTimeFormat(), 1000);
        return midi;
    }

    void setStep (int track, int step, float time, float frequencyStart)
    {
        processor->getStepTimeHolder (0, track, step)->setValue (time);
        processor->getStepValueHolder (0, track, step, 2)->setValue (frequencyStart);
    }

    ScopedTemporaryFolder temporary;
    std::unique_ptr<KEPDrumAudioProcessor> processor = makeExportProcessor();
    KEP::MidiDragButton button{*processor};
    juce::File file;
};

TEST_F (MidiDragButtonTest, EmptyPatternGivesSixTracksWithOnlyTheirEnd)
{
    const auto midi = exported();
    ASSERT_EQ (midi.getNumTracks(), 6);

    for (int t = 0; t < 6; ++t)
    {
        const auto& track = *midi.getTrack (t);
        ASSERT_EQ (track.getNumEvents(), 1) << t;
        EXPECT_TRUE (track.getEventPointer (0)->message.isEndOfTrackMetaEvent());
    }
}

TEST_F (MidiDragButtonTest, StepsAtX1BecomeHalfStepNotesOnTheirChannel)
{
    setExportTrack (*processor, 0, 0b10001, 3, 16);
    setPlainValue (*processor, "VOICE1 FREQUENCY START", 150.0f);
    setStep (0, 0, 0.0f, 0.0f);
    setStep (0, 4, 0.0f, 0.0f);
    setExportTrack (*processor, 3, 0b1, 3, 16);

    const auto midi = exported();
    const auto notes = notesOf (*midi.getTrack (0));
    ASSERT_EQ (notes.size(), 4u);
    expectOnsAndOffs (notes, {{true, 0.0}, {false, 500.0}, {true, 4000.0}, {false, 4500.0}});

    for (size_t i = 0; i < notes.size(); ++i)
    {
        EXPECT_EQ (notes[i].channel, 1);
        EXPECT_EQ (notes[i].note, 38);
        EXPECT_EQ (notes[i].velocity, notes[i].on ? 114 : 0);
    }

    const auto fourth = notesOf (*midi.getTrack (3));
    ASSERT_EQ (fourth.size(), 2u);
    EXPECT_EQ (fourth[0].channel, 4);
}

TEST_F (MidiDragButtonTest, NoteFollowsStartFrequencyAndItsStepValue)
{
    struct Case
    {
        float startHz;
        float stepValue;
        int note;
    };

    // 440 Hz gives 56, not 57: 16.3516 Hz lies a hair above C0, so A4 falls just short of 57.
    for (const auto& c : {Case{150.0f, 0.0f, 38}, Case{20.0f, 0.0f, 3}, Case{150.0f, 0.5f, 64},
                          Case{150.0f, 1.0f, 90}, Case{3001.0f, 0.0f, 90}, Case{440.0f, 0.0f, 56}})
    {
        setExportTrack (*processor, 1, 0b1, 3, 16);
        // The exact raw value: through the knob's normalised value 440 Hz comes back as 440.0004,
        // which lies past the semitone.
        processor->voices[1].parameterValues[DrumVoiceBase::frequencyStart]->store (c.startHz);
        setStep (1, 0, 0.0f, c.stepValue);

        const auto notes = notesOf (*exported().getTrack (1));
        ASSERT_EQ (notes.size(), 2u);
        EXPECT_EQ (notes[0].note, c.note) << c.startHz << " Hz at " << c.stepValue;
        EXPECT_EQ (notes[0].channel, 2);
    }
}

TEST_F (MidiDragButtonTest, TimeDelaysByTheFullStepFraction)
{
    setExportTrack (*processor, 0, 0b11, 3, 16);
    setStep (0, 0, 1.0f, 0.0f);
    setStep (0, 1, 0.0f, 0.0f);

    const auto notes = notesOf (*exported().getTrack (0));
    ASSERT_EQ (notes.size(), 4u);
    // Step 0 delayed by a whole step starts with step 1; equal times keep the order of adding.
    expectOnsAndOffs (notes, {{true, 1000.0}, {true, 1000.0}, {false, 1500.0}, {false, 1500.0}});
}

TEST_F (MidiDragButtonTest, X12StepsLandOnWholeTicks)
{
    setExportTrack (*processor, 0, 0b1111, 10, 16);
    const auto notes = notesOf (*exported().getTrack (0));
    ASSERT_EQ (notes.size(), 8u);
    const std::vector<double> ons{0.0, 83.0, 167.0, 250.0};

    for (size_t i = 0; i < ons.size(); ++i)
        EXPECT_EQ (notes[i * 2].time, ons[i]) << i;
}

TEST_F (MidiDragButtonTest, StepsPastTheLengthAreLeftOut)
{
    setExportTrack (*processor, 0, 0xffff, 3, 5);
    EXPECT_EQ (notesOf (*exported().getTrack (0)).size(), 10u);
}

TEST (MidiDragButtonUnprepared, GivesSixEmptyTracks)
{
    ScopedTemporaryFolder temporary;
    KEPDrumAudioProcessor processor;
    KEP::MidiDragButton button (processor);
    const auto file = temporary.folder.getChildFile ("export.mid");
    ASSERT_TRUE (file.create().wasOk());
    ASSERT_TRUE (button.writeMidiFile (file));

    juce::MidiFile midi;
    int format = -1;
    ASSERT_TRUE (readMidiFile (file, midi, format));
    ASSERT_EQ (midi.getNumTracks(), 6);

    for (int t = 0; t < 6; ++t)
        EXPECT_EQ (midi.getTrack (t)->getNumEvents(), 1);
}

TEST_F (MidiDragButtonTest, MissingFileIsNotWritten)
{
    const auto missing = temporary.folder.getChildFile ("missing.mid");
    EXPECT_FALSE (button.writeMidiFile (missing));
    EXPECT_FALSE (missing.exists());
}

//==============================================================================
// Pressing and dragging

// Records the drags instead of starting them.
struct DragRecorder
{
    explicit DragRecorder (KEP::MidiDragButton& button)
    {
        button.dragStarter = [this] (const juce::StringArray& files, bool canMove)
        {
            drags.push_back (files);
            moves = canMove;
            return true;
        };
    }

    std::vector<juce::StringArray> drags;
    bool moves = false;
};

// A button whose write fails, as on a full disk.
class FailingButton : public KEP::MidiDragButton
{
public:
    using KEP::MidiDragButton::MidiDragButton;
    bool writeMidiFile (const juce::File&) override { return false; }
};

TEST_F (MidiDragButtonTest, DragWithoutPressDoesNothing)
{
    DragRecorder recorder (button);
    button.mouseDrag (mouseEventAt (button, 5.0f, 5.0f));
    EXPECT_TRUE (recorder.drags.empty());
    EXPECT_EQ (button.getTempMidiFile(), juce::File());
}

TEST_F (MidiDragButtonTest, EachPressWritesIntoItsOwnFolderAndDragsOnce)
{
    DragRecorder recorder (button);
    setExportTrack (*processor, 0, 0b1, 3, 16);

    button.mouseDown (mouseEventAt (button, 5.0f, 5.0f));
    const auto first = button.getTempMidiFile();
    ASSERT_TRUE (first.existsAsFile());
    EXPECT_EQ (first.getFileName(), "tuvakMidi.mid");
    EXPECT_TRUE (first.getParentDirectory().isAChildOf (temporary.folder));
    EXPECT_EQ (first.getParentDirectory().getParentDirectory(), temporary.folder);
#if !JUCE_WINDOWS
    struct stat info
    {
    };
    ASSERT_EQ (stat (first.getParentDirectory().getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);
#endif

    for (int i = 0; i < 20; ++i)
        button.mouseDrag (mouseEventAt (button, 5.0f, 5.0f));

    ASSERT_EQ (recorder.drags.size(), 1u);
    EXPECT_EQ (recorder.drags[0], juce::StringArray (first.getFullPathName()));
    EXPECT_TRUE (recorder.moves);

    juce::MidiFile midi;
    int format = -1;
    ASSERT_TRUE (readMidiFile (first, midi, format));
    EXPECT_EQ (notesOf (*midi.getTrack (0)).size(), 2u);

    button.mouseDown (mouseEventAt (button, 5.0f, 5.0f));
    const auto second = button.getTempMidiFile();
    EXPECT_TRUE (second.existsAsFile());
    EXPECT_NE (second.getParentDirectory(), first.getParentDirectory());
    EXPECT_FALSE (first.getParentDirectory().exists());
    button.mouseDrag (mouseEventAt (button, 5.0f, 5.0f));
    EXPECT_EQ (recorder.drags.size(), 2u);
}

TEST_F (MidiDragButtonTest, PlantedFileAndLinkAreLeftAlone)
{
    DragRecorder recorder (button);
    const auto planted = temporary.folder.getChildFile ("tuvakMidi.mid");
    ASSERT_TRUE (planted.replaceWithText ("planted"));
    const auto target = temporary.folder.getChildFile ("target.txt");
    ASSERT_TRUE (target.replaceWithText ("target"));
    const auto link = temporary.folder.getChildFile ("tuvakMidi_link");
    ASSERT_TRUE (target.createSymbolicLink (link, true));

    button.mouseDown (mouseEventAt (button, 5.0f, 5.0f));
    button.mouseDrag (mouseEventAt (button, 5.0f, 5.0f));

    EXPECT_EQ (planted.loadFileAsString(), "planted");
    EXPECT_EQ (target.loadFileAsString(), "target");
    ASSERT_EQ (recorder.drags.size(), 1u);
    EXPECT_NE (recorder.drags[0][0], planted.getFullPathName());
}

TEST_F (MidiDragButtonTest, FailedWriteOffersNoDrag)
{
    FailingButton failing (*processor);
    DragRecorder recorder (failing);
    failing.mouseDown (mouseEventAt (failing, 5.0f, 5.0f));
    failing.mouseDrag (mouseEventAt (failing, 5.0f, 5.0f));
    EXPECT_TRUE (recorder.drags.empty());
}

TEST_F (MidiDragButtonTest, NoTemporaryFolderNoExport)
{
    DragRecorder recorder (button);
    ScopedEnvironmentVariable noFolder ("TMPDIR", juce::String ("relative/path"));
    button.mouseDown (mouseEventAt (button, 5.0f, 5.0f));
    button.mouseDrag (mouseEventAt (button, 5.0f, 5.0f));
    EXPECT_TRUE (recorder.drags.empty());
    EXPECT_FALSE (juce::File ("/tuvakMidi.mid").exists());
}
} // namespace
