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

    if (!file.existsAsFile() || trackIndex >= KEPDrumAudioProcessor::numTracks)
        return false;

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (ticksPerQuarterNote);
    addTrack (midi, trackIndex);
    return writeToFile (midi, file);
}
} // namespace KEP
