/*
 * Checks the making of fresh folders that only their owner can enter. Each call takes an existing
 * parent and a name prefix and gives either a new folder or an empty result, so the tests check
 * the result before they dereference it. Every test works in a temporary folder of its own, which
 * lets it count the folders made there.
 */
#include "platform/PrivateFolder.h"
#include "support/ScopedTemporaryFolder.h"

#include <gtest/gtest.h>

#include <set>

#if !JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
TEST (PrivateFolder, EachCallMakesANewOwnerOnlyFolder)
{
    ScopedTemporaryFolder temporary;
    const auto first = makePrivateFolder (temporary.folder, "probe_");
    const auto second = makePrivateFolder (temporary.folder, "probe_");
    ASSERT_TRUE (first && second);
    EXPECT_NE (*first, *second);
    EXPECT_TRUE (first->isDirectory());
    EXPECT_EQ (first->getParentDirectory(), temporary.folder);
    EXPECT_TRUE (first->getFileName().startsWith ("probe_"));

    // The fresh part of the name: 16 hexadecimal digits on Windows, mkdtemp's six characters
    // elsewhere.
    const auto fresh = first->getFileName().fromFirstOccurrenceOf ("probe_", false, false);
#if JUCE_WINDOWS
    EXPECT_EQ (fresh.length(), 16) << fresh;
    EXPECT_TRUE (fresh.containsOnly ("0123456789abcdef")) << fresh;
#else
    EXPECT_EQ (fresh.length(), 6) << fresh;
    // The struct keyword is needed because stat also names the function called below. The braces
    // zero the fields.
    struct stat info
    {
    };
    ASSERT_EQ (stat (first->getFullPathName().toRawUTF8(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: 0700 is full access for the
    // owner and none for group or others.
    EXPECT_EQ (info.st_mode & 0777, 0700u);
#endif
}

TEST (PrivateFolder, ManyCallsMakeAsManyEmptyFoldersThatTakeAFile)
{
    ScopedTemporaryFolder temporary;
    std::set<juce::String> names;

    for (int i = 0; i < 50; ++i)
    {
        const auto folder = makePrivateFolder (temporary.folder, "tuvakMidi_");
        ASSERT_TRUE (folder) << i;
        // insert reports false in second when the name was already there, so a repeated name fails
        // here.
        EXPECT_TRUE (names.insert (folder->getFileName()).second) << folder->getFileName();
        EXPECT_EQ (folder->getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    }

    EXPECT_EQ (temporary.folder.getNumberOfChildFiles (juce::File::findDirectories), 50);
}

TEST (PrivateFolder, TakesAParentWithSpacesAndLettersBeyondAscii)
{
    // A user's temporary folder lies under the user's name, which may be anything.
    ScopedTemporaryFolder temporary;
    // The escapes spell UTF-8 bytes, and CharPointer_UTF8 makes juce::String decode them as such.
    const auto parent =
        temporary.folder.getChildFile (juce::CharPointer_UTF8 ("J\xc3\xbcrgen \xc3\x85s \xe6\x97\xa5"));
    ASSERT_TRUE (parent.createDirectory().wasOk());

    const auto folder = makePrivateFolder (parent, "tuvakMidi_");
    ASSERT_TRUE (folder);
    EXPECT_EQ (folder->getParentDirectory(), parent);
    EXPECT_TRUE (folder->isDirectory());
    const auto file = folder->getChildFile ("tuvakMidi.mid");
    EXPECT_TRUE (file.create().wasOk());
    EXPECT_TRUE (file.existsAsFile());
}

TEST (PrivateFolder, NoParentNoFolder)
{
    ScopedTemporaryFolder temporary;
    // A missing parent is refused, not created.
    EXPECT_FALSE (makePrivateFolder (temporary.folder.getChildFile ("missing"), "probe_"));
    EXPECT_FALSE (makePrivateFolder (juce::File(), "probe_"));

    const auto file = temporary.folder.getChildFile ("a file");
    ASSERT_TRUE (file.create().wasOk());
    EXPECT_FALSE (makePrivateFolder (file, "probe_"));
    // None of the refused calls left a folder behind here, not even the missing parent.
    EXPECT_EQ (temporary.folder.getNumberOfChildFiles (juce::File::findDirectories), 0);
}
} // namespace
