#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

class KEPDrumAudioProcessor;

namespace KEP
{
// Exports the loaded pattern as a Standard MIDI File: a press writes "tuvakMidi.mid" into a fresh
// folder of its own in the temporary folder, a drag then hands that file to the system's external
// drag and drop, once per press.
class MidiDragButton : public juce::TextButton, public juce::DragAndDropContainer
{
public:
    explicit MidiDragButton (KEPDrumAudioProcessor& processorToUse);
    ~MidiDragButton() override;

    // Writes the export into an existing file, replacing its content; true when the whole file was
    // written. Does nothing (false) when the file does not exist.
    virtual bool writeMidiFile (const juce::File& file);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;

    // The file of the last press; empty before the first.
    const juce::File& getTempMidiFile() const noexcept { return tempMidiFile; }

    // Starts the external drag of these files; replaceable so that tests see the drags instead of
    // the system. Returns whether a drag started.
    std::function<bool (const juce::StringArray& files, bool canMoveFiles)> dragStarter;

    // The name of the exported file: hosts name the dropped clip after it.
    static constexpr const char* fileName = "tuvakMidi.mid";

protected:
    static constexpr int ticksPerQuarterNote = 1000;

    // One file track of the export: drum track t of the loaded pattern, 0 to 5.
    void addTrack (juce::MidiFile& midi, int track) const;
    // Writes these tracks into an existing file, replacing its content; false when the file does
    // not exist or was not written whole.
    bool writeTracks (const juce::File& file, int firstTrack, int numTracksToWrite) const;

    // Writes the tracks into the file with the export's format and checks that every byte landed.
    static bool writeToFile (const juce::MidiFile& midi, const juce::File& file);

    KEPDrumAudioProcessor& processor;

private:
    juce::File tempMidiFile;
    juce::File tempFolder;
    bool dragPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiDragButton)
};
} // namespace KEP
