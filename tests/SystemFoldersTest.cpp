/*
 * Tests how folder paths are accepted and which candidate wins. usableFolder turns one path into a
 * folder or nothing, chooseDocumentsFolder applies an order to two given paths, and the two find
 * functions ask the system, steered here through environment variables. Results pass through
 * pathOf and are compared as text. The tests of the find functions differ between Windows and the
 * other platforms.
 */
#include "platform/SystemFolders.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A fresh real folder per test, removed afterwards; named at random, as tests run in parallel.
class SystemFoldersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        base = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("SystemFoldersTest-" + juce::Uuid().toString());
        // A fatal failure here skips the test's body, so no test runs without its folder.
        ASSERT_TRUE (base.createDirectory());
    }

    void TearDown() override { base.deleteRecursively(); }

    // Missing parents are created as well, so a nested path needs only one call.
    juce::File folder (const juce::String& relativePath) const
    {
        const auto result = base.getChildFile (relativePath);
        result.createDirectory();
        return result;
    }

    juce::File base;
};

// Text is compared exactly, whereas juce::File ignores case on Windows, and an empty optional
// stays distinct from an empty path.
std::optional<juce::String> pathOf (const std::optional<juce::File>& folder)
{
    if (folder)
        return folder->getFullPathName();

    return std::nullopt;
}

std::vector<juce::String> unusablePaths()
{
    std::vector<juce::String> paths{"", "relative/folder", ".", "~"};
#if JUCE_WINDOWS
    // The third path climbs back to the drive's root, "C:relative" depends on that drive's current
    // folder, and the last one names no drive.
    paths.insert (paths.end(), {"C:\\", "C:/", "C:\\Windows\\..", "C:relative", "\\no drive"});
#else
    // The longer paths enter /tmp and leave it again, which ends at the root: they must be
    // resolved before the root is ruled out.
    paths.insert (paths.end(), {"/", "//", "/..", "/tmp/../", "/tmp/./.."});
#endif
    return paths;
}
} // namespace

TEST_F (SystemFoldersTest, UsableFolderRefusesEmptyRelativeAndRootPaths)
{
    for (const auto& path : unusablePaths())
        EXPECT_EQ (pathOf (usableFolder (path)), std::nullopt) << '"' << path << '"';
}

TEST_F (SystemFoldersTest, UsableFolderTakesAFullPathAsItIs)
{
    const auto full = base.getFullPathName();

    EXPECT_EQ (pathOf (usableFolder (full)), full);
    EXPECT_EQ (pathOf (usableFolder (full + juce::File::getSeparatorString())), full);
    // The path enters "later" and leaves it again, so it resolves to the base folder although
    // "later" does not exist.
    EXPECT_EQ (pathOf (usableFolder (full + "/./later/..")), full);
    // The folder need not exist yet: callers create what they need in it.
    EXPECT_EQ (pathOf (usableFolder (full + juce::File::getSeparatorString() + "later")),
               base.getChildFile ("later").getFullPathName());
}

TEST_F (SystemFoldersTest, DocumentsFallBackToHomeThenToNone)
{
    const auto documents = base.getChildFile ("Documents").getFullPathName();
    const auto home = base.getFullPathName();
    // Keeps the text up to and including the first separator: "/tmp" gives "/", and "C:\Temp"
    // gives "C:\".
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getFullPathName()
                          .upToFirstOccurrenceOf (juce::File::getSeparatorString(), true, false);

    struct Case
    {
        juce::String documents, home;
        std::optional<juce::String> expected;
    };

    // An unusable first path, be it empty, relative or a root, passes the choice on to home; if
    // home is unusable too, there is no folder. The Documents folder is never created here, so the
    // choice cannot depend on its existence.
    const std::vector<Case> cases{
        {documents, home, documents}, {{}, home, home},           {root, home, home},
        {"Documents", home, home},    {documents, {}, documents}, {{}, {}, std::nullopt},
        {{}, root, std::nullopt},     {"", "home", std::nullopt},
    };

    for (const auto& c : cases)
        EXPECT_EQ (pathOf (chooseDocumentsFolder (c.documents, c.home)), c.expected)
            << '"' << c.documents << "\", \"" << c.home << '"';
}

#if JUCE_WINDOWS

TEST_F (SystemFoldersTest, DocumentsAreTheShellsPersonalFolder)
{
    const auto documents = findDocumentsFolder();
    // Stops the test here when there is no folder, as the lines below dereference the optional.
    ASSERT_TRUE (documents.has_value());

    EXPECT_TRUE (documents->isDirectory()) << documents->getFullPathName();
    EXPECT_EQ (*documents, juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
}

TEST_F (SystemFoldersTest, TemporaryFolderFollowsTmpThenTemp)
{
    const auto tmp = folder ("tmp");
    const auto temp = folder ("temp");

    {
        const ScopedEnvironmentVariable tmpVariable ("TMP", tmp.getFullPathName());
        const ScopedEnvironmentVariable tempVariable ("TEMP", temp.getFullPathName());
        EXPECT_EQ (pathOf (findTemporaryFolder()), tmp.getFullPathName());
    }

    {
        // With TMP unset, TEMP takes over; in the block above both were set and TMP won.
        const ScopedEnvironmentVariable tmpVariable ("TMP", std::nullopt);
        const ScopedEnvironmentVariable tempVariable ("TEMP", temp.getFullPathName());
        EXPECT_EQ (pathOf (findTemporaryFolder()), temp.getFullPathName());
    }
}

#else

TEST_F (SystemFoldersTest, DocumentsFollowTheUsersSettingsThenHome)
{
    // Three homes are built: one with a Documents folder, one whose settings file names Papers
    // instead, and one with neither, for which the home itself is expected. The second has no
    // Documents folder, so its result can come only from the file, with $HOME replaced by the home
    // under test.
    const auto withDocuments = folder ("with");
    folder ("with/Documents");
    const auto withSettings = folder ("settings");
    folder ("settings/Papers");
    folder ("settings/.config");
    ASSERT_TRUE (withSettings.getChildFile (".config/user-dirs.dirs")
                     .replaceWithText ("# written by a test\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"));
    const auto without = folder ("without");

    const std::vector<std::pair<juce::String, std::optional<juce::String>>> cases{
        {withDocuments.getFullPathName(), withDocuments.getChildFile ("Documents").getFullPathName()},
        {withSettings.getFullPathName(), withSettings.getChildFile ("Papers").getFullPathName()},
        {without.getFullPathName(), without.getFullPathName()},
        {"", std::nullopt},
        {"/", std::nullopt},
        {"relative", std::nullopt},
        {"~", std::nullopt},
    };

    for (const auto& [home, expected] : cases)
    {
        const ScopedEnvironmentVariable variable ("HOME", home);
        EXPECT_EQ (pathOf (findDocumentsFolder()), expected) << "HOME=\"" << home << '"';
    }
}

TEST_F (SystemFoldersTest, TemporaryFolderIsTmpdirElseTmp)
{
    const auto own = folder ("own");

    // An unset variable and an empty one differ: only the unset one leads to /tmp. A value that is
    // set but unusable gives no folder rather than the fallback.
    const std::vector<std::pair<std::optional<juce::String>, std::optional<juce::String>>> cases{
        {own.getFullPathName(), own.getFullPathName()},
        {std::nullopt, juce::String ("/tmp")},
        {juce::String(), std::nullopt},
        {juce::String ("/"), std::nullopt},
        {juce::String ("relative"), std::nullopt},
    };

    for (const auto& [tmpdir, expected] : cases)
    {
        const ScopedEnvironmentVariable variable ("TMPDIR", tmpdir);
        EXPECT_EQ (pathOf (findTemporaryFolder()), expected)
            << "TMPDIR=\"" << tmpdir.value_or ("(unset)") << '"';
    }
}

#endif
