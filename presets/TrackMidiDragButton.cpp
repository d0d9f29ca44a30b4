/*
 * Narrows the inherited export to one track: the base class's mouseDown calls the virtual
 * writeMidiFile, so this override alone decides what a drag carries.
 */
#include "TrackMidiDragButton.h"

#include "engine/KEPDrumAudioProcessor.h"

namespace KEP
{
TrackMidiDragButton::TrackMidiDragButton (KEPDrumAudioProcessor& processorToUse, int trackToExport)
    : MidiDragButton (processorToUse), trackIndex (trackToExport)
{
}

TrackMidiDragButton::~TrackMidiDragButton() = default;

bool TrackMidiDragButton::writeMidiFile (const juce::File& file)
{
    if (trackIndex < 0)
        return MidiDragButton::writeMidiFile (file);

    // writeTracks does not check its range, so an index past the last track stops here.
    if (trackIndex >= KEPDrumAudioProcessor::numTracks)
        return false;

    return writeTracks (file, trackIndex, 1);
}
} // namespace KEP
