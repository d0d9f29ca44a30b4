/*
 * Exercises preset rows on real files: each row stands for one slot, whose file name carries the
 * slot number and the shown name. The fixture points HOME at a temporary folder before it makes
 * the processor, so lookups, renames and saves stay inside it. Tests then drive rows directly or
 * through a whole browser, and compare the files' bytes with the processor's state. Further tests
 * interrupt a save by a size limit or a kill and expect the old file to survive. The last two
 * check where the preset folder lies for different home directories.
 */
#include "presets/UserPresetRow.h"
#include "presets/PresetManagerComponent.h"
#include "presets/UserPresetListModel.h"
#include "support/DesktopMouse.h"
#include "support/MessagePump.h"
#include "support/MidiExportSetup.h"
#include "support/ProcessorValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#if !JUCE_WINDOWS
#include <csignal>
#include <sys/resource.h>
#endif

#if JUCE_LINUX && defined(__x86_64__)
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{
// A fresh HOME with a Documents folder, so that every test works on real files of its own.
class UserPresetRowTest : public testing::Test
{
protected:
    // Makes Documents but not the preset folder inside it, which is left to the rows or to the
    // test itself.
    UserPresetRowTest() { documents.createDirectory(); }

    // The index counts from 0 and the slot number from 1, so row (2) works on files that start
    // with TP3preset.
    std::unique_ptr<UserPresetRow> row (int index)
    {
        return std::make_unique<UserPresetRow> (*processor, index);
    }

    // Lists directories and links as well as files, so a count of 1 also rules out leftovers such
    // as a temporary file beside the preset.
    juce::Array<juce::File> presetFiles() const
    {
        return folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*",
                                      juce::File::FollowSymlinks::no);
    }

    static void rename (UserPresetRow& r, const juce::String& typed)
    {
        // The synchronous notification runs the row's rename before setText returns, so callers
        // can check the file at once.
        r.nameLabel.setText (typed, juce::sendNotificationSync);
    }

    juce::MemoryBlock stateOf (KEPDrumAudioProcessor& p) const
    {
        juce::MemoryBlock state;
        p.getStateInformation (state);
        return state;
    }

    juce::MemoryBlock bytesOf (const juce::File& file) const
    {
        juce::MemoryBlock bytes;
        // A file that cannot be read is reported here, and the caller then goes on with an empty
        // block.
        EXPECT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
        return bytes;
    }

    // Declaration order matters from here on: the folder must exist before HOME names it, and both
    // variables must be set before the processor is made. Destruction runs the other way, so the
    // processor goes first.
    ScopedTemporaryFolder home;
    ScopedEnvironmentVariable homeVariable{"HOME", home.folder.getFullPathName()};
    ScopedEnvironmentVariable configVariable{"XDG_CONFIG_HOME", std::nullopt};
    juce::File documents = home.folder.getChildFile ("Documents");
    juce::File folder = documents.getChildFile ("Tuvak Pelora Presets");
    std::unique_ptr<KEPDrumAudioProcessor> processor = makeExportProcessor();
};

TEST_F (UserPresetRowTest, RowsMakeTheFolderAndOneEmptyFilePerSlotUpTo32)
{
    UserPresetListModel model (*processor);
    EXPECT_EQ (model.getNumRows(), 32);
    juce::ListBox list ({}, &model);
    list.setRowHeight (34);
    // 718 / 34 is about 21, so the list shows only part of its 32 rows. The file count below 32
    // shows that a file is made when its row is, not when the model is.
    list.setBounds (0, 0, 502, 718);
    list.updateContent();

    ASSERT_TRUE (folder.isDirectory());
    const auto first = folder.getChildFile ("TP1presetUser 1.bin");
    ASSERT_TRUE (first.existsAsFile());
    EXPECT_EQ (first.getSize(), 0);
    EXPECT_LT (presetFiles().size(), 32);

    auto* shown = dynamic_cast<UserPresetRow*> (list.getComponentForRowNumber (1));
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (shown->nameLabel.getText(), "User 2");

    // Bringing the last row into view builds the remaining rows, and with them the remaining
    // files.
    list.scrollToEnsureRowIsOnscreen (31);
    EXPECT_TRUE (folder.getChildFile ("TP32presetUser 32.bin").existsAsFile());
    // Index 32 is one past the end: it must give no component and, as the next count shows, no
    // 33rd file.
    EXPECT_EQ (model.refreshComponentForRow (32, false, nullptr), nullptr);
    EXPECT_EQ (presetFiles().size(), 32);

    // A row stays what it is across refreshes of its own row.
    auto* kept = model.refreshComponentForRow (31, false, list.getComponentForRowNumber (31));
    EXPECT_EQ (kept, list.getComponentForRowNumber (31));
}

TEST_F (UserPresetRowTest, RenamesMoveTheFileToACleanedName)
{
    struct Case
    {
        juce::String typed;
        juce::String file;
    };

    juce::String wide;
    for (int i = 0; i < 200; ++i)
        wide += juce::String::charToString (static_cast<juce::juce_wchar> (0xe9));

    juce::String wideKept;
    // The cleaned name keeps 64 characters. Each of these takes two bytes in UTF-8, so the file
    // name is 9 + 128 + 4 = 141 bytes; all 200 would make 413, more than the 255 that common file
    // systems allow.
    for (int i = 0; i < 64; ++i)
        wideKept += juce::String::charToString (static_cast<juce::juce_wchar> (0xe9));

    auto r = row (2);
    ASSERT_EQ (r->nameLabel.getText(), "User 3");

    // One row runs through the cases in turn, so each rename starts from the file the previous one
    // left. Slashes, colons and control characters are dropped, and a name with nothing left, such
    // as "///", falls back to the slot's default.
    for (const auto& c : {Case{"Kick Study", "TP3presetKick Study.bin"}, Case{"", "TP3presetUser 3.bin"},
                          Case{"a/b:c", "TP3presetabc.bin"}, Case{"Tab\there\n", "TP3presetTabhere.bin"},
                          Case{"///", "TP3presetUser 3.bin"}, Case{wide, "TP3preset" + wideKept + ".bin"}})
    {
        rename (*r, c.typed);
        EXPECT_EQ (r->userPresetFile, folder.getChildFile (c.file)) << c.typed;
        EXPECT_TRUE (r->userPresetFile.existsAsFile()) << c.typed;
        EXPECT_EQ (r->nameLabel.getText(), UserPresetRow::shownName (r->userPresetFile, 3));
        // Still one file after each step, so a rename moves the file and leaves no copy under the
        // former name.
        EXPECT_EQ (presetFiles().size(), 1) << c.typed;
    }
}

TEST_F (UserPresetRowTest, ANameTakenByAnotherFileIsRefused)
{
    auto r = row (2);
    // A copy, so that the comparison below still has the old path if the rename changes the row's
    // own.
    const auto own = r->userPresetFile;
    ASSERT_TRUE (own.replaceWithText ("mine"));
    const auto other = folder.getChildFile ("TP3presetZed.bin");
    ASSERT_TRUE (other.replaceWithText ("other"));

    rename (*r, "Zed");
    EXPECT_EQ (r->userPresetFile, own);
    EXPECT_EQ (own.loadFileAsString(), "mine");
    EXPECT_EQ (other.loadFileAsString(), "other");
    // The label has to drop the refused text and show the name of the file the row still holds.
    EXPECT_EQ (r->nameLabel.getText(), "User 3");
}

TEST_F (UserPresetRowTest, LookupFindsTheSlotsFirstFileByName)
{
    folder.createDirectory();
    // The doubled extension must vanish from the label as a whole: the row shows "Old", not
    // "Old.bin".
    ASSERT_TRUE (folder.getChildFile ("TP5presetOld.bin.bin").create().wasOk());
    ASSERT_TRUE (folder.getChildFile ("TP10presetTen.bin").create().wasOk());
    ASSERT_TRUE (folder.getChildFile ("TP2presetB.bin").create().wasOk());
    // Created after B and still expected to win, so the choice follows the name and not the order
    // of creation.
    ASSERT_TRUE (folder.getChildFile ("TP2presetA.bin").create().wasOk());

    EXPECT_EQ (row (4)->nameLabel.getText(), "Old");
    EXPECT_EQ (row (1)->nameLabel.getText(), "A");
    EXPECT_EQ (row (9)->nameLabel.getText(), "Ten");
    // TP10presetTen.bin also begins with TP1, but it must not be taken for slot 1, which gets a
    // new default file instead.
    EXPECT_EQ (row (0)->nameLabel.getText(), "User 1");
    EXPECT_TRUE (folder.getChildFile ("TP1presetUser 1.bin").existsAsFile());
}

TEST_F (UserPresetRowTest, SaveReplacesTheFileWithExactlyTheState)
{
    auto r = row (0);
    // One mebibyte of zeros, meant to be longer than the state: a save that wrote over the start
    // without shortening the file would leave a tail and fail the comparison.
    juce::MemoryBlock large (1 << 20, true);
    ASSERT_TRUE (r->userPresetFile.replaceWithData (large.getData(), large.getSize()));

    r->saveUserPreset();

    juce::MemoryBlock expected, written;
    processor->getStateInformation (expected);
    ASSERT_TRUE (r->userPresetFile.loadFileAsData (written));
    EXPECT_EQ (written, expected);
    EXPECT_EQ (presetFiles().size(), 1);
}

#if !JUCE_WINDOWS
TEST_F (UserPresetRowTest, AFailedWriteKeepsTheOldBytes)
{
    auto r = row (0);
    ASSERT_TRUE (r->userPresetFile.replaceWithText ("old"));

    // A file size limit makes every write past 64 bytes fail, as a full disk would.
    std::signal (SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    limited.rlim_cur = 64;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &limited), 0);
    r->saveUserPreset();
    // Restored before any check, because the limit holds for the whole process and would also hit
    // other files it writes.
    setrlimit (RLIMIT_FSIZE, &previous);

    EXPECT_EQ (r->userPresetFile.loadFileAsString(), "old");
    EXPECT_EQ (presetFiles().size(), 1);
}
#endif

// A browser of its own, on the user tab, as each instance of the standalone app shows it.
struct UserTabBrowser
{
    explicit UserTabBrowser (KEPDrumAudioProcessor& processor) : browser (processor)
    {
        browser.setBounds (0, 0, 1264, 948);
        browser.setVisible (true);
        // Waits for the browser to select its factory tab first, so that this initial selection
        // cannot arrive after the click and undo it.
        pumpUntil ([&] { return browser.factoryTab.getToggleState(); });
        browser.userTab.triggerClick();
        // triggerClick only posts the click, so the rows can be used once the list has switched to
        // the user model.
        pumpUntil ([&] { return browser.presetList.getModel() == &browser.userModel; });
    }

    // Gives null when the list has no component for that row, which callers check before they use
    // it.
    UserPresetRow* row (int index)
    {
        return dynamic_cast<UserPresetRow*> (browser.presetList.getComponentForRowNumber (index));
    }

    PresetManagerComponent browser;
};

TEST_F (UserPresetRowTest, ASaveGoesIntoTheSlotsFileAsItIsNamedNow)
{
    // Two instances show slot 3; the first renames it, the second then saves into it.
    KEPDrumAudioProcessor secondProcessor;
    UserTabBrowser first (*processor), second (secondProcessor);
    auto* renaming = first.row (2);
    auto* saving = second.row (2);
    ASSERT_TRUE (renaming != nullptr && saving != nullptr);
    ASSERT_EQ (saving->nameLabel.getText(), "User 3");

    rename (*renaming, "Kick Study");
    // Gives the second processor a state of its own, so the bytes in the file tell which instance
    // wrote them.
    setPlainValue (secondProcessor, "VOICE2 LEVEL", 0.25f);
    saving->saveButton.triggerClick();
    // The click on the save button is handled as a message, so nothing has been saved until the
    // queue has run.
    drainMessages();

    const auto slotFile = folder.getChildFile ("TP3presetKick Study.bin");
    // Exactly one file for the slot: the second row still held the path of "User 3", and saving
    // must not bring that file back.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "TP3preset*"),
               juce::Array<juce::File> (slotFile));
    ASSERT_EQ (bytesOf (slotFile), stateOf (secondProcessor));
    // The save also moves the second row to the new path and label, though the rename happened in
    // the other instance.
    EXPECT_EQ (saving->userPresetFile, slotFile);
    EXPECT_EQ (saving->nameLabel.getText(), "Kick Study");

    // The first instance loads what the second saved.
    renaming->loadUserPreset();
    expectSameValues (everyValue (*processor), everyValue (secondProcessor));
}

TEST_F (UserPresetRowTest, ASaveIntoASlotWhoseFileWasDeletedWritesItAnew)
{
    auto r = row (3);
    // The row keeps its path although the file behind it is gone; the save must recreate that one
    // file under the slot's default name.
    ASSERT_TRUE (r->userPresetFile.deleteFile());

    r->saveUserPreset();

    EXPECT_EQ (presetFiles(), juce::Array<juce::File> (folder.getChildFile ("TP4presetUser 4.bin")));
    EXPECT_EQ (bytesOf (r->userPresetFile), stateOf (*processor));
    EXPECT_EQ (r->nameLabel.getText(), "User 4");
}

TEST_F (UserPresetRowTest, LaysOutItsNameAndThreeSquareButtons)
{
    auto r = row (0);
    r->setSize (494, 34);
    // Worked from the right edge: 494 - 137 = 357, then steps of 39, a 34 pixel button and a gap
    // of 5. The last button ends at 469, and the name ends at 20 + 332 = 352, again 5 before the
    // edit button.
    EXPECT_EQ (r->editButton.getBounds(), juce::Rectangle<int> (357, 0, 34, 34));
    EXPECT_EQ (r->saveButton.getBounds(), juce::Rectangle<int> (396, 0, 34, 34));
    EXPECT_EQ (r->loadButton.getBounds(), juce::Rectangle<int> (435, 0, 34, 34));
    EXPECT_EQ (r->nameLabel.getBounds(), juce::Rectangle<int> (20, 0, 332, 34));
    EXPECT_EQ (r->editButton.getButtonText(), "E");
    EXPECT_EQ (r->saveButton.getButtonText(), "S");
    EXPECT_EQ (r->loadButton.getButtonText(), "L");
}

TEST_F (UserPresetRowTest, ClicksOnEditSaveAndLoadRenameSaveAndLoadTheSlot)
{
    UserTabBrowser shown (*processor);
    DesktopMouse mouse (shown.browser);
    auto* r = shown.row (2);
    ASSERT_NE (r, nullptr);

    // The row spans the list's width beside its scroll bar.
    const auto* viewport = shown.browser.presetList.getViewport();
    EXPECT_EQ (r->getWidth(), viewport->getMaximumVisibleWidth());
    EXPECT_EQ (r->getHeight(), 34);
    EXPECT_EQ (r->editButton.getBounds(), juce::Rectangle<int> (r->getWidth() - 137, 0, 34, 34));

    const auto clickOn = [&] (juce::Component& target)
    { mouse.click (target, target.getLocalBounds().getCentre(), juce::ModifierKeys::leftButtonModifier); };

    clickOn (r->editButton);
    ASSERT_TRUE (r->nameLabel.isBeingEdited());
    // The label has a text editor only while it is being edited, so it is fetched after the click.
    auto* typing = r->nameLabel.getCurrentTextEditor();
    ASSERT_NE (typing, nullptr);
    typing->selectAll();
    typing->insertTextAtCaret ("Kick Study");
    // A click elsewhere, here on the title, confirms the name.
    mouse.click (shown.browser, {632, 60}, juce::ModifierKeys::leftButtonModifier);
    EXPECT_FALSE (r->nameLabel.isBeingEdited());
    EXPECT_EQ (r->nameLabel.getText(), "Kick Study");
    EXPECT_EQ (r->userPresetFile, folder.getChildFile ("TP3presetKick Study.bin"));
    EXPECT_TRUE (r->userPresetFile.existsAsFile());

    setPlainValue (*processor, "VOICE2 LEVEL", 0.25f);
    const auto saved = everyValue (*processor);
    clickOn (r->saveButton);
    EXPECT_EQ (bytesOf (r->userPresetFile), stateOf (*processor));

    // Moves the value away from the saved 0.25, so that the load has something to bring back.
    setPlainValue (*processor, "VOICE2 LEVEL", 0.75f);
    clickOn (r->loadButton);
    expectSameValues (everyValue (*processor), saved);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "TP3preset*").size(), 1);
}

#if JUCE_LINUX && defined(__x86_64__)
// Runs the row's save in a child process traced at its system calls, and kills the child at the
// first entry into (or return from) one of them: a crash at that point of the save.
bool saveKilledAt (UserPresetRow& row, std::initializer_list<long> calls, bool onReturn)
{
    const pid_t child = fork();

    if (child == 0)
    {
        ptrace (PTRACE_TRACEME, 0, nullptr, nullptr);
        // Stops the child until the parent has set its options, so that no system call of the save
        // goes by untraced.
        raise (SIGSTOP);
        row.saveUserPreset();
        // Leaves at once, without the exit handlers and static destructors that the child copied
        // from the test process.
        _exit (0);
    }

    int status = 0;

    if (child < 0 || waitpid (child, &status, 0) != child || !WIFSTOPPED (status))
        return false;

    // The first option marks system call stops with bit 0x80, which tells them from ordinary
    // signals; the second kills the child if the test process itself ends.
    ptrace (PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool inCall = false;
    // Holds a signal to pass on when the child resumes. It starts at 0, so the SIGSTOP the child
    // raised for itself is swallowed.
    int signal = 0;

    for (;;)
    {
        ptrace (PTRACE_SYSCALL, child, nullptr, signal);
        signal = 0;

        if (waitpid (child, &status, 0) != child || WIFEXITED (status) || WIFSIGNALED (status))
            return false;

        if (WSTOPSIG (status) != (SIGTRAP | 0x80))
        {
            signal = WSTOPSIG (status);
            continue;
        }

        // Stops come in pairs, entry then return, so one flag flipped at each stop tells them
        // apart.
        inCall = !inCall;
        user_regs_struct registers{};
        ptrace (PTRACE_GETREGS, child, nullptr, &registers);
        // orig_rax keeps the call number at both stops, while rax holds the result by the time of
        // the return.
        const auto call = static_cast<long> (registers.orig_rax);

        // With onReturn false this matches at an entry, where inCall is true; with onReturn true
        // it matches at a return, where inCall has gone back to false.
        if (inCall != onReturn && std::find (calls.begin(), calls.end(), call) != calls.end())
        {
            kill (child, SIGKILL);
            // Reaps the child, so that it is gone before the caller looks at the files.
            waitpid (child, &status, 0);
            return true;
        }
    }
}

TEST_F (UserPresetRowTest, ASaveKilledBeforeItsRenameLeavesTheSlotWhole)
{
    struct Case
    {
        const char* point;
        std::initializer_list<long> calls;
        bool onReturn;
    };

    // The lists are named variables because an initializer_list does not own its elements; copies
    // in the cases below refer to these arrays. Each list holds several calls, since a library may
    // write or rename through any of them.
    const std::initializer_list<long> writes{SYS_write, SYS_pwrite64, SYS_writev};
    const std::initializer_list<long> renames{SYS_rename, SYS_renameat, SYS_renameat2};

    for (const auto& c :
         {Case{"as the write starts", writes, false}, Case{"after the first write", writes, true},
          Case{"as the rename starts", renames, false}})
    {
        SCOPED_TRACE (c.point);
        auto r = row (0);
        setPlainValue (*processor, "VOICE2 LEVEL", 0.25f);
        r->saveUserPreset();
        // The complete older save, with the value at 0.25; the killed save carries 0.75, so any
        // part of it in the slot's file would show.
        const auto old = bytesOf (r->userPresetFile);
        ASSERT_GT (old.getSize(), 0u);

        setPlainValue (*processor, "VOICE2 LEVEL", 0.75f);
        ASSERT_TRUE (saveKilledAt (*r, c.calls, c.onReturn));

        EXPECT_EQ (bytesOf (r->userPresetFile), old);
        // findSlotFile takes the slot number 1, while row takes the index 0; both must lead to the
        // same file.
        EXPECT_EQ (UserPresetRow::findSlotFile (folder, 1), r->userPresetFile);
        EXPECT_EQ (row (0)->userPresetFile, r->userPresetFile);
        // Counts names that begin with TP, so a temporary file left by the kill may remain as long
        // as it cannot pass for a preset.
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "TP*").size(), 1);
    }
}
#endif

TEST_F (UserPresetRowTest, SavedSlotLoadsIntoAnotherProcessor)
{
    setPlainValue (*processor, "VOICE2 LEVEL", 0.25f);
    // Step values and times are set besides the parameter, so the round trip covers them too.
    processor->getStepValueHolder (3, 4, 5, 6)->setValue (0.75f);
    processor->getStepTimeHolder (7, 1, 2)->setValue (0.5f);
    row (6)->saveUserPreset();

    KEPDrumAudioProcessor other;
    // Without a difference beforehand, a load that did nothing would pass the comparison below.
    ASSERT_NE (everyValue (other), everyValue (*processor));
    UserPresetRow (other, 6).loadUserPreset();
    expectSameValues (everyValue (other), everyValue (*processor));
}

TEST_F (UserPresetRowTest, EmptyOrGarbledSlotsChangeNothing)
{
    auto empty = row (0);
    auto garbled = row (1);
    juce::MemoryBlock noise (4096);
    // The fixed seed gives the same noise on each run.
    juce::Random random (42);
    random.fillBitsRandomly (noise.getData(), noise.getSize());
    ASSERT_TRUE (garbled->userPresetFile.replaceWithData (noise.getData(), noise.getSize()));

    const auto before = everyValue (*processor);
    // Cleared just before the load, so the check after it shows whether loading an empty file set
    // the flag.
    processor->stateRestored = false;
    empty->loadUserPreset();
    EXPECT_FALSE (processor->stateRestored.load());
    garbled->loadUserPreset();
    EXPECT_EQ (everyValue (*processor), before);
}

//==============================================================================
// Where the folder lies

TEST (UserPresetFolder, FollowsTheDocumentsFolderOrHome)
{
    ScopedTemporaryFolder home;
    ScopedEnvironmentVariable homeVariable ("HOME", home.folder.getFullPathName());
    ScopedEnvironmentVariable configVariable ("XDG_CONFIG_HOME", std::nullopt);

    // Without a Documents folder the presets lie directly in the home directory. Each later step
    // adds a better candidate and asks again, so the answer must be worked out on every call.
    EXPECT_EQ (UserPresetRow::presetFolder(), home.folder.getChildFile ("Tuvak Pelora Presets"));

    home.folder.getChildFile ("Documents").createDirectory();
    EXPECT_EQ (UserPresetRow::presetFolder(), home.folder.getChildFile ("Documents/Tuvak Pelora Presets"));

    home.folder.getChildFile ("Docs").createDirectory();
    home.folder.getChildFile (".config").createDirectory();
    ASSERT_TRUE (home.folder.getChildFile (".config/user-dirs.dirs")
                     .replaceWithText ("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"));
    // The configured directory now wins, although Documents still exists.
    EXPECT_EQ (UserPresetRow::presetFolder(), home.folder.getChildFile ("Docs/Tuvak Pelora Presets"));
}

TEST (UserPresetFolder, EmptyHomeGivesNoFolderAndNoFiles)
{
    ScopedEnvironmentVariable homeVariable ("HOME", juce::String());
    auto processor = makeExportProcessor();
    UserPresetRow r (*processor, 0);
    // With no home the row holds an empty File and an empty label, and saving and loading must
    // both cope with that.
    EXPECT_EQ (r.userPresetFile, juce::File());
    EXPECT_TRUE (r.nameLabel.getText().isEmpty());
    r.saveUserPreset();
    r.loadUserPreset();
    // An empty home joined to the folder name would give this path at the root, so its absence
    // shows that no such join was used to create a folder.
    EXPECT_FALSE (juce::File ("/Tuvak Pelora Presets").exists());
}
} // namespace
