#include "platform/PrivateFolder.h"
#include "support/ScopedTemporaryFolder.h"

#include <gtest/gtest.h>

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
#if !JUCE_WINDOWS
    struct stat info
    {
    };
    ASSERT_EQ (stat (first->getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);
#endif
}

TEST (PrivateFolder, NoParentNoFolder)
{
    ScopedTemporaryFolder temporary;
    EXPECT_FALSE (makePrivateFolder (temporary.folder.getChildFile ("missing"), "probe_"));
    EXPECT_FALSE (makePrivateFolder (juce::File(), "probe_"));
}
} // namespace
