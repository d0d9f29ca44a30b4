/*
 * Sets up patterns in a processor, exports them through the MIDI drag buttons and checks the files
 * and the drags they start. A quarter note is 1000 ticks, a step at x1 lasts that long, a note
 * sounds for half its step, and its channel is the zero-based track index plus one. In the drag
 * tests a recorder replaces the button's dragStarter: a press writes the file and the first drag
 * after it hands the file over. The last test lets a separate program read exports made after a
 * pattern switch.
 */
#include "presets/MidiDragButton.h"
#include "presets/TrackMidiDragButton.h"
#include "support/BlockRenderer.h"
#include "support/DesktopMouse.h"
#include "support/MidiExportSetup.h"
#include "support/SyntheticMouseEvent.h"

#include <gtest/gtest.h>

#if !JUCE_WINDOWS
#include <sys/stat.h>
#endif

#include <tuple>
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

// Keeps the order of the track and skips events that are not notes, such as its end. A note-on
// with velocity 0 counts as an off, because isNoteOn reports it that way.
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
    // A size mismatch leaves this helper at once, so the loop cannot read past the shorter list.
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
        // The file has to exist first, since writeMidiFile refuses a missing one. The old text is
        // there to show that the export replaces the content instead of adding to it.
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
        // Writes to pattern 0. The time delays the step by a fraction of the step's own length,
        // and value 2 raises its start frequency.
        processor->getStepTimeHolder (0, track, step)->setValue (time);
        processor->getStepValueHolder (0, track, step, 2)->setValue (frequencyStart);
    }

    // Declared before the button so that it is destroyed after it, as the button writes its
    // exports into this folder.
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
    // Bits 0 and 4 of the mask set steps 0 and 4; 3 is the speed x1 and 16 the length. Step 4
    // starts at 4 * 1000 ticks and ends half a step later, at 4500.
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
    // The note is the number of whole semitones above 16.3516 Hz: 150 Hz is 38.4 of them, so 38.
    // The step value covers its share of the way from the start frequency to the top of the range
    // on the logarithmic scale. From 150 Hz, 0.5 gives about 671 Hz and note 64, and 1 gives 3001
    // Hz and note 90.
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
    // At x12 a step lasts 1000 / 12 = 83.33 ticks. Each start is rounded from its exact place, so
    // 166.67 becomes 167 and the next is 250; adding a rounded 83 each time would drift to 166 and
    // 249.
    setExportTrack (*processor, 0, 0b1111, 10, 16);
    const auto notes = notesOf (*exported().getTrack (0));
    ASSERT_EQ (notes.size(), 8u);
    const std::vector<double> ons{0.0, 83.0, 167.0, 250.0};

    // The notes do not overlap, so the ons are the entries with an even index.
    for (size_t i = 0; i < ons.size(); ++i)
        EXPECT_EQ (notes[i * 2].time, ons[i]) << i;
}

TEST_F (MidiDragButtonTest, StepsPastTheLengthAreLeftOut)
{
    setExportTrack (*processor, 0, 0xffff, 3, 5);
    // Five steps give an on and an off each; the other eleven steps set in the mask add nothing.
    EXPECT_EQ (notesOf (*exported().getTrack (0)).size(), 10u);
}

TEST (MidiDragButtonUnprepared, GivesSixEmptyTracks)
{
    ScopedTemporaryFolder temporary;
    // Used as constructed, without makeExportProcessor. The export must still be a complete file,
    // with nothing but the end event in each track.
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
    // writeMidiFile fills an existing file but does not create one, so its caller has to create
    // the file first.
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
        // The lambda keeps a pointer to this recorder, so the button must not start a drag once
        // the recorder is gone. Returning true reports the drag as started.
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
    // Only a press sets the file, so until then the button returns a default File.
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
    // Mode 0700 lets only the owner list, enter or change the folder.
    ASSERT_EQ (stat (first.getParentDirectory().getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);
#endif

    // One drag of the mouse brings many move events, and only the first after a press may start a
    // drag.
    for (int i = 0; i < 20; ++i)
        button.mouseDrag (mouseEventAt (button, 5.0f, 5.0f));

    ASSERT_EQ (recorder.drags.size(), 1u);
    EXPECT_EQ (recorder.drags[0], juce::StringArray (first.getFullPathName()));
    EXPECT_TRUE (recorder.moves);

    juce::MidiFile midi;
    int format = -1;
    ASSERT_TRUE (readMidiFile (first, midi, format));
    EXPECT_EQ (notesOf (*midi.getTrack (0)).size(), 2u);

    // A new press removes the former press's folder together with its file, and allows one more
    // drag.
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
    // The planted file has the export's own name and the link shares its first part, both directly
    // in the temporary folder. The press writes into a new subfolder, so it touches neither of
    // them, nor the link's target.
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
    // A relative path does not count as a temporary folder, so the press has nowhere to write and
    // the drag has nothing to offer.
    ScopedEnvironmentVariable noFolder ("TMPDIR", juce::String ("relative/path"));
    button.mouseDown (mouseEventAt (button, 5.0f, 5.0f));
    button.mouseDrag (mouseEventAt (button, 5.0f, 5.0f));
    EXPECT_TRUE (recorder.drags.empty());
    // A file name joined to an empty folder path would end up in the root, so that place is
    // checked too.
    EXPECT_FALSE (juce::File ("/tuvakMidi.mid").exists());
}

//==============================================================================
// Read back by an independent reader

#if !JUCE_WINDOWS
// The events of an exported file as mido reads them, one line an event at its absolute tick.
juce::StringArray readByMido (const juce::File& file)
{
    juce::ChildProcess reader;

    // Failures come back as lines of text, so the comparison in the test fails and prints the
    // reason.
    if (!reader.start (juce::StringArray{"/usr/bin/python3", TUVAK_MIDI_READER, file.getFullPathName()}))
        return {"reader not started"};

    // The output is read to its end before the exit code is asked for. trimEnd drops the last line
    // break, which could otherwise leave an empty line to compare.
    auto lines = juce::StringArray::fromLines (reader.readAllProcessOutput().trimEnd());

    if (reader.getExitCode() != 0)
        lines.add ("reader failed");

    return lines;
}

// Note events of one track: channel, note, on time and off time in ticks.
using ExpectedNotes = std::vector<std::tuple<int, int, int, int>>;

// Writes each on directly followed by its own off, so the notes passed in must be in time order
// and must not overlap. The fixed 114 and 0 are the velocities of an on and an off.
juce::StringArray linesOfTrack (int index, const ExpectedNotes& notes, int endTick)
{
    juce::StringArray lines ("track " + juce::String (index));

    for (const auto& [channel, note, on, off] : notes)
    {
        lines.add ("note_on " + juce::String (channel) + " " + juce::String (note) + " 114 " +
                   juce::String (on));
        lines.add ("note_off " + juce::String (channel) + " " + juce::String (note) + " 0 " +
                   juce::String (off));
    }

    lines.add ("end_of_track " + juce::String (endTick));
    return lines;
}

TEST (MidiExportReadBack, PressedExportsHoldTheSwitchedPatternsNotes)
{
    ScopedTemporaryFolder temporary;
    auto processor = makeExportProcessor();
    constexpr int next = 5;

    // The loaded pattern gates every step of every track: a stale export shows at once.
    for (int t = 0; t < 6; ++t)
        setExportTrack (*processor, t, 0xffff, 3, 16);

    // Fills one track of the pattern to switch to. Setting 0 is the speed and setting 1 the
    // length; the holders store values from 0 to 1, so plain values are converted first. The start
    // frequency is set through the voice's own parameter.
    const auto setTrack = [&] (int t, int mask, int speed, int length, float startHz)
    {
        const auto set = [] (PatternValueHolder* holder, float plain)
        { holder->setValue (holder->convertTo0to1 (plain)); };
        set (processor->getTrackMaskHolder (next, t), static_cast<float> (mask));
        set (processor->getTrackSettingHolder (next, t, 0), static_cast<float> (speed));
        set (processor->getTrackSettingHolder (next, t, 1), static_cast<float> (length));
        setPlainValue (*processor, "VOICE" + juce::String (t + 1) + " FREQUENCY START", startHz);
    };

    // Gives every track of the next pattern an empty mask first. Three of them are filled below,
    // and tracks 2, 4 and 5 stay without notes.
    for (int t = 0; t < 6; ++t)
        setTrack (t, 0, 3, 16, 150.0f);

    // Track 1 at x1: steps 0, 4 (a quarter step late) and 12 (halfway up the frequency range).
    setTrack (0, 0b1000000010001, 3, 16, 150.0f);
    processor->getStepTimeHolder (next, 0, 4)->setValue (0.25f);
    processor->getStepValueHolder (next, 0, 12, 2)->setValue (0.5f);
    // Track 3 at x2 over two steps: the third set step lies past the length.
    setTrack (2, 0b111, 5, 2, 60.0f);
    processor->getStepTimeHolder (next, 2, 1)->setValue (0.5f);
    // Track 6 at /2: the first and the last step.
    setTrack (5, 0x8001, 1, 16, 1000.0f);

    // The parameter asks for the new pattern and one block is rendered before the index is
    // checked. The test stops there if the switch has not happened, since the exports would not
    // hold the notes expected below.
    setPlainValue (*processor, "PATTERN", static_cast<float> (next));
    ScriptedPlayHead head (120.0, 0.0, false);
    BlockRenderer (*processor, head, 48000.0, 512, false).render (512);
    ASSERT_EQ (processor->currentPatternIndex.load(), next);

    // Step 4 is late by 0.25 * 1000 ticks and starts at 4250. Step 12 is raised halfway from 150
    // Hz to the top, which turns note 38 into 64.
    const ExpectedNotes first{{1, 38, 0, 500}, {1, 38, 4250, 4750}, {1, 64, 12000, 12500}};
    // At x2 a step is 500 ticks and a note 250, so step 1 starts at 500 + 0.5 * 500 = 750. 60 Hz
    // gives note 22.
    const ExpectedNotes third{{3, 22, 0, 250}, {3, 22, 750, 1000}};
    // At /2 a step is 2000 ticks, so step 15 starts at 30000 and its note lasts 1000.
    const ExpectedNotes sixth{{6, 71, 0, 1000}, {6, 71, 30000, 31000}};

    juce::Component window;
    KEP::MidiDragButton patternButton (*processor);
    KEP::TrackMidiDragButton trackButton (*processor, 2);
    window.setSize (200, 100);
    patternButton.setBounds (0, 0, 100, 100);
    trackButton.setBounds (100, 0, 100, 100);
    window.addAndMakeVisible (patternButton);
    window.addAndMakeVisible (trackButton);
    DesktopMouse mouse (window);

    mouse.click (patternButton, {50, 50}, juce::ModifierKeys::leftButtonModifier);
    juce::StringArray expected ("format 1 division 1000 tracks 6");
    expected.addArray (linesOfTrack (0, first, 12500));
    // A track ends at its last off, or at tick 0 if it has no notes.
    expected.addArray (linesOfTrack (1, {}, 0));
    expected.addArray (linesOfTrack (2, third, 1000));
    expected.addArray (linesOfTrack (3, {}, 0));
    expected.addArray (linesOfTrack (4, {}, 0));
    expected.addArray (linesOfTrack (5, sixth, 31000));
    EXPECT_EQ (readByMido (patternButton.getTempMidiFile()).joinIntoString ("\n"),
               expected.joinIntoString ("\n"));

    mouse.click (trackButton, {50, 50}, juce::ModifierKeys::leftButtonModifier);
    // The track button exports a single track: the pattern's third track becomes track 0 of the
    // file but keeps channel 3.
    expected = juce::StringArray ("format 1 division 1000 tracks 1");
    expected.addArray (linesOfTrack (0, third, 1000));
    EXPECT_EQ (readByMido (trackButton.getTempMidiFile()).joinIntoString ("\n"),
               expected.joinIntoString ("\n"));
}
#endif
} // namespace
