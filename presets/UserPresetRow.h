#pragma once

#include "FactoryPresetRow.h"

#include "editor/EditLookAndFeel.h"
#include "editor/SaveLookAndFeel.h"

// One slot of the user bank: its file "TP" + n + "preset" + name + ".bin" in the preset folder,
// the shown name, and "E" (rename), "S" (save the state) and "L" (load it).
class UserPresetRow : public FactoryPresetRow, public juce::Label::Listener
{
public:
    UserPresetRow (KEPDrumAudioProcessor& processorToUse, int row);
    ~UserPresetRow() override;

    void resized() override;

    void labelTextChanged (juce::Label* labelThatHasChanged) override;
    void editorShown (juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden (juce::Label* label, juce::TextEditor& editor) override;

    void saveUserPreset();
    void loadUserPreset();

    // The slot's file name prefix, "TP" + n + "preset".
    static juce::String slotPrefix (int slot);

    // The name a file shows: every slot prefix and every ".bin" taken out.
    static juce::String shownName (const juce::File& file, int slot);

    // A typed name made safe as part of a file name: no control characters nor characters that file
    // names cannot hold, at most 128 bytes of UTF-8; "User " + n when nothing is left.
    static juce::String cleanedName (const juce::String& typed, int slot);

    // The first file of the slot in the folder, by name, or none.
    static juce::File findSlotFile (const juce::File& folder, int slot);

    // The preset folder under the Documents folder; none when the system names no Documents folder.
    static juce::File presetFolder();

    // Declared before the buttons that use them, so that they outlive them.
    SaveLookAndFeel saveLookAndFeel;
    EditLookAndFeel editLookAndFeel;

    // The slot's file; empty when the folder is not writable.
    juce::File userPresetFile;
    juce::String presetFolderPath;
    juce::TextButton editButton;
    juce::TextButton saveButton;

private:
    int slot() const noexcept { return rowIndex + 1; }
    void showWholeRow();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserPresetRow)
};
