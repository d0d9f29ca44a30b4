/*
 * Exports MIDI files through the button and reads them back, once for a single track and once for
 * all of them.
 */
#include "presets/TrackMidiDragButton.h"
#include "support/MidiExportSetup.h"

#include <gtest/gtest.h>

namespace
{
// The file is created before the button writes to it. The checks are non-fatal because gtest's
// fatal ones need a function that returns void.
juce::MidiFile exportedBy (KEP::TrackMidiDragButton& button, const juce::File& file)
{
    EXPECT_TRUE (file.create().wasOk());
    EXPECT_TRUE (button.writeMidiFile (file));
    juce::MidiFile midi;
    int format = -1;
    EXPECT_TRUE (readMidiFile (file, midi, format));
    EXPECT_EQ (format, 1);
    return midi;
}

TEST (TrackMidiDragButton, ExportsItsTrackAloneOrAllForANegativeIndex)
{
    ScopedTemporaryFolder temporary;
    auto processor = makeExportProcessor();
    setExportTrack (*processor, 2, 0b101, 3, 16);
    setExportTrack (*processor, 0, 0b1, 3, 16);

    KEP::TrackMidiDragButton third (*processor, 2);
    const auto one = exportedBy (third, temporary.folder.getChildFile ("third.mid"));
    ASSERT_EQ (one.getNumTracks(), 1);
    int notes = 0;

    for (const auto* event : *one.getTrack (0))
    {
        if (event->message.isNoteOnOrOff())
        {
            EXPECT_EQ (event->message.getChannel(), 3);
            ++notes;
        }
    }

    // 0b101 switches on two steps, each with a note-on and a note-off: 2 x 2 = 4.
    EXPECT_EQ (notes, 4);

    // All six tracks are expected, though only two were set above.
    KEP::TrackMidiDragButton all (*processor, -1);
    EXPECT_EQ (exportedBy (all, temporary.folder.getChildFile ("all.mid")).getNumTracks(), 6);
}
} // namespace
