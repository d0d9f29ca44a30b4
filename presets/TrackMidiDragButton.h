#pragma once

#include "MidiDragButton.h"

namespace KEP
{
// Exports one drum track of the loaded pattern, or all six for a negative index.
class TrackMidiDragButton : public MidiDragButton
{
public:
    TrackMidiDragButton (KEPDrumAudioProcessor& processorToUse, int trackToExport);
    ~TrackMidiDragButton() override;

    bool writeMidiFile (const juce::File& file) override;

    // 0 to 5 for tracks 1 to 6; negative for the whole pattern.
    const int trackIndex;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrackMidiDragButton)
};
} // namespace KEP
