/*
 * Compares readStateTree with the framework's own reader. The first test serialises a sample tree
 * through blobOf and expects both readers to return an equivalent tree with the value types kept.
 * The second feeds hand-built byte sequences, each broken in one way, and expects an invalid tree
 * for each of them.
 */
#include "engine/StateBlob.h"
#include "support/StateBlobs.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

juce::ValueTree sampleTree()
{
    juce::ValueTree root ("Parameters");
    root.setProperty ("version", "1.3.1", nullptr);
    root.setProperty ("int", 7, nullptr);
    // The cast comes before the shift, as 1 << 40 would overflow an int; the result needs the
    // 64-bit type that the first test checks for.
    root.setProperty ("big", static_cast<juce::int64> (1) << 40, nullptr);
    root.setProperty ("flag", true, nullptr);
    root.setProperty ("off", false, nullptr);
    root.setProperty ("bytes", juce::var (juce::MemoryBlock ("abc", 3)), nullptr);
    juce::Array<juce::var> list{1, "two", 3.0};
    root.setProperty ("list", list, nullptr);
    juce::ValueTree child ("PARAM");
    child.setProperty ("id", "PATTERN", nullptr);
    child.setProperty ("value", 3.0, nullptr);
    root.appendChild (child, nullptr);
    juce::ValueTree misc ("miscData");
    misc.appendChild (juce::ValueTree ("pattern1"), nullptr);
    root.appendChild (misc, nullptr);
    return root;
}
} // namespace

TEST (StateBlob, ReadsWhatTheFrameworkWrites)
{
    const auto tree = sampleTree();
    auto blob = blobOf (tree);
    blob.append ("trailing bytes", 14); // behind the tree: ignored

    const auto read = readStateTree (blob.getData(), static_cast<int> (blob.getSize()));
    EXPECT_TRUE (read.isEquivalentTo (tree));
    EXPECT_TRUE (read.isEquivalentTo (juce::ValueTree::readFromData (blob.getData(), blob.getSize())));
    EXPECT_TRUE (read.getProperty ("int").isInt());
    EXPECT_TRUE (read.getProperty ("big").isInt64());
    EXPECT_TRUE (read.getProperty ("bytes").isBinaryData());
    EXPECT_EQ (read.getProperty ("list").size(), 3);
}

TEST (StateBlob, RefusesWhatTheFrameworkWouldMisread)
{
    const auto good = blobOf (sampleTree());
    const auto* bytes = static_cast<const uint8_t*> (good.getData());
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;

    cases.push_back ({"empty", {}});
    cases.push_back ({"a zero byte", {0}});
    cases.push_back ({"type without terminator", {'P', 'a', 'r'}});
    cases.push_back ({"no counts", {'A', 0}});
    // The top bit of a count's size byte is its sign: 0x81, 1 is one byte with the value 1,
    // negated to -1.
    cases.push_back ({"negative property count", {'A', 0, 0x81, 1, 0}});
    cases.push_back ({"property count beyond the data", {'A', 0, 0x04, 0xff, 0xff, 0xff, 0x7f, 0}});
    cases.push_back ({"child count beyond the data", {'A', 0, 0, 0x04, 0xff, 0xff, 0xff, 0x7f}});
    cases.push_back ({"five-byte count", {'A', 0, 0x05, 1, 0, 0, 0, 0}});
    cases.push_back ({"empty property name", {'A', 0, 1, 1, 0, 0, 0}});
    // The value claims 0x50 = 80 bytes, but only two follow.
    cases.push_back ({"value longer than the data", {'A', 0, 1, 1, 'x', 0, 0x01, 0x50, 5, 0}});
    // The value's 3 bytes are its type marker, 1 for an int, and two bytes of data, where an int
    // needs four.
    cases.push_back ({"int of the wrong size", {'A', 0, 1, 1, 'x', 0, 1, 3, 1, 0, 0, 0}});
    // 0xc3 opens a two-byte character, and 0x28 cannot continue one.
    cases.push_back ({"invalid UTF-8 name", {'A', 0, 1, 1, 0xc3, 0x28, 0, 0, 0}});
    cases.push_back ({"empty child type", {'A', 0, 0, 1, 1, 0, 0, 0}});
    cases.push_back ({"truncated", std::vector<uint8_t> (bytes, bytes + good.getSize() / 2)});

    // Nested deeper than any tree of ours: refused before the framework's reader recurses.
    std::vector<uint8_t> deep;

    // Each round opens a tree without properties that promises one child, so the next round's
    // bytes become that child.
    for (int i = 0; i < 100; ++i)
        deep.insert (deep.end(), {'A', 0, 0, 1, 1});

    // The innermost tree has no children, so depth is the only thing wrong with this blob.
    deep.insert (deep.end(), {'A', 0, 0, 0});

    cases.push_back ({"too deep", deep});

    for (const auto& [what, data] : cases)
    {
        EXPECT_FALSE (readStateTree (data.data(), static_cast<int> (data.size())).isValid()) << what;
    }

    EXPECT_FALSE (readStateTree (nullptr, 10).isValid());
    EXPECT_FALSE (readStateTree (bytes, -1).isValid());
}
