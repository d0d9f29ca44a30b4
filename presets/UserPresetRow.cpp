#include "UserPresetRow.h"

#include "FileWriting.h"

#include "engine/KEPDrumAudioProcessor.h"
#include "platform/SystemFolders.h"

#include <limits>

namespace
{
constexpr const char* folderName = "Tuvak Pelora Presets";
constexpr size_t maximumNameBytes = 128;

// At most this many bytes of UTF-8, cut at a character boundary.
juce::String withinBytes (const juce::String& text, size_t bytes)
{
    juce::String result;

    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
    {
        const juce::String next = result + juce::String::charToString (*p);

        if (next.getNumBytesAsUTF8() > bytes)
            break;

        result = next;
    }

    return result;
}
} // namespace

UserPresetRow::UserPresetRow (KEPDrumAudioProcessor& processorToUse, int row)
    : FactoryPresetRow (processorToUse, row)
{
    saveButton.setButtonText ("S");
    saveButton.setLookAndFeel (&saveLookAndFeel);
    saveButton.onClick = [this] { saveUserPreset(); };
    addAndMakeVisible (saveButton);

    editButton.setButtonText ("E");
    editButton.setLookAndFeel (&editLookAndFeel);
    editButton.onClick = [this] { nameLabel.showEditor(); };
    addAndMakeVisible (editButton);

    loadButton.onClick = [this] { loadUserPreset(); };

    nameLabel.setInterceptsMouseClicks (false, true);
    nameLabel.addListener (this);

    const auto folder = presetFolder();

    if (folder == juce::File())
        return;

    presetFolderPath = folder.getFullPathName() + juce::File::getSeparatorString();

    if (!folder.hasWriteAccess())
        return;

    if (!folder.isDirectory() && !folder.createDirectory().wasOk())
        return;

    userPresetFile = findSlotFile (folder, slot());

    if (userPresetFile == juce::File())
    {
        userPresetFile = folder.getChildFile (slotPrefix (slot()) + "User " + juce::String (slot()) + ".bin");

        if (!userPresetFile.create().wasOk())
            userPresetFile = juce::File();
    }

    if (userPresetFile != juce::File())
        nameLabel.setText (shownName (userPresetFile, slot()), juce::dontSendNotification);
}

UserPresetRow::~UserPresetRow()
{
    // A row scrolled out of the list goes while a name may be typed into it: the name is
    // confirmed, as moving the focus away would.
    if (nameLabel.isBeingEdited())
        nameLabel.hideEditor (false);

    nameLabel.removeListener (this);
    editButton.setLookAndFeel (nullptr);
    saveButton.setLookAndFeel (nullptr);
}

void UserPresetRow::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    editButton.setBounds (w - 3 * h - 35, 0, h, h);
    saveButton.setBounds (w - 2 * h - 30, 0, h, h);
    loadButton.setBounds (w - h - 25, 0, h, h);
    nameLabel.setBounds (20, 0, w - 3 * h - 60, h);
}

juce::String UserPresetRow::slotPrefix (int slotNumber)
{
    return "TP" + juce::String (slotNumber) + "preset";
}

juce::String UserPresetRow::shownName (const juce::File& file, int slotNumber)
{
    return file.getFileName().replace (slotPrefix (slotNumber), {}).replace (".bin", {});
}

juce::String UserPresetRow::cleanedName (const juce::String& typed, int slotNumber)
{
    // A paste keeps tabs and line breaks, which no file name should hold.
    juce::String printable;

    for (auto p = typed.getCharPointer(); !p.isEmpty(); ++p)
        if (*p >= 0x20 && *p != 0x7f)
            printable += juce::String::charToString (*p);

    // The framework caps at 128 characters, which reach 512 bytes: past the 255-byte name limit.
    const auto name = withinBytes (juce::File::createLegalFileName (printable), maximumNameBytes);

    if (name.trim().isEmpty())
        return "User " + juce::String (slotNumber);

    return name;
}

juce::File UserPresetRow::findSlotFile (const juce::File& folder, int slotNumber)
{
    auto matches = folder.findChildFiles (juce::File::findFiles, false, slotPrefix (slotNumber) + "*");

    if (matches.isEmpty())
        return {};

    // Folder listings come in no fixed order (ext4 lists by hash): the first by name is the slot's.
    std::sort (matches.begin(), matches.end(),
               [] (const juce::File& a, const juce::File& b) { return a.getFileName() < b.getFileName(); });
    return matches.getFirst();
}

juce::File UserPresetRow::presetFolder()
{
    if (const auto documents = findDocumentsFolder())
        return documents->getChildFile (folderName);

    return {};
}

void UserPresetRow::saveUserPreset()
{
    if (userPresetFile == juce::File() || !userPresetFile.getParentDirectory().isDirectory())
        return;

    // Another instance or a file manager may have renamed the slot's file since this row was
    // built: writing the old name anew would give the slot a second file and hide this save.
    // With no file of the slot left, the row's own file is written anew.
    if (const auto current = findSlotFile (userPresetFile.getParentDirectory(), slot());
        current != juce::File() && current != userPresetFile)
    {
        userPresetFile = current;
        nameLabel.setText (shownName (userPresetFile, slot()), juce::dontSendNotification);
    }

    juce::MemoryBlock state;
    processor->getStateInformation (state);

    // Written beside the slot under a hidden name that matches no slot, then put in its place: a
    // crash or a full disk leaves the old preset whole.
    juce::TemporaryFile temporary (userPresetFile, juce::TemporaryFile::useHiddenFile);

    if (!writeWhole (temporary.getFile(), state))
        return;

    temporary.overwriteTargetFileWithTemporary();
}

void UserPresetRow::loadUserPreset()
{
    if (!userPresetFile.existsAsFile())
        return;

    // A never-saved slot, or a file not read whole, loads nothing at all.
    juce::MemoryBlock data;

    if (!userPresetFile.loadFileAsData (data) || data.getSize() == 0 ||
        data.getSize() > static_cast<size_t> (std::numeric_limits<int>::max()))
        return;

    processor->setStateInformation (data.getData(), static_cast<int> (data.getSize()));
}

void UserPresetRow::labelTextChanged (juce::Label* label)
{
    if (label != &nameLabel || !userPresetFile.existsAsFile())
        return;

    const auto folder = userPresetFile.getParentDirectory();
    const auto target =
        folder.getChildFile (slotPrefix (slot()) + cleanedName (nameLabel.getText(), slot()) + ".bin");

    // Moving deletes what lies at the target: another preset's file must not be lost. The slot's
    // own file may be the target (a rename in case only, on file systems that ignore case).
    const bool taken = target.exists() && target != userPresetFile;

    if (!taken && userPresetFile.moveFileTo (target))
        userPresetFile = target;

    // The label shows the file as it is, whether the move happened or not.
    nameLabel.setText (shownName (userPresetFile, slot()), juce::dontSendNotification);
}

void UserPresetRow::editorShown (juce::Label*, juce::TextEditor&)
{
    // A scroll may make the list rebuild rows: not while the label is still opening its editor.
    juce::Component::SafePointer<UserPresetRow> row (this);
    juce::MessageManager::callAsync (
        [row]
        {
            if (row != nullptr)
                row->showWholeRow();
        });
}

void UserPresetRow::showWholeRow()
{
    // Only a row cut off at the list's edge moves, by just what shows it whole: the row stays
    // among the list's rows and keeps its editor.
    if (auto* list = findParentComponentOfClass<juce::ListBox>())
        list->scrollToEnsureRowIsOnscreen (rowIndex);
}

void UserPresetRow::editorHidden (juce::Label*, juce::TextEditor&) {}
