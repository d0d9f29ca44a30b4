/*
 * Tests the yes-or-no check that runs on a raw block before ValueTree::readFromData may parse it.
 * Blobs come from the framework's writer, whole or cut short, or from rawTree, which spells out
 * the bytes behind a type name. The last tests fix the nesting limit and show that the check stops
 * where the reader stops.
 */
#include "engine/StateBlobValidator.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock blobOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    tree.writeToStream (out);
    // The stream may enlarge the block beyond what it has written; flushing trims it, so getSize()
    // is the exact length that the truncation test counts up to.
    out.flush();
    return block;
}

juce::ValueTree sampleState()
{
    juce::ValueTree root ("Parameters");
    root.setProperty ("version", 2, nullptr);
    juce::ValueTree param ("PARAM");
    param.setProperty ("id", "VOICE1 LEVEL", nullptr);
    param.setProperty ("value", 0.25, nullptr);
    root.appendChild (param, nullptr);
    juce::ValueTree misc ("miscData");
    misc.setProperty ("flag", true, nullptr);
    misc.setProperty ("big", juce::int64 (1) << 40, nullptr);
    misc.setProperty ("list", juce::Array<juce::var>{1, "two", 3.0}, nullptr);
    misc.setProperty ("bytes", juce::MemoryBlock ("abc", 3), nullptr);
    root.appendChild (misc, nullptr);
    return root;
}

bool check (const juce::MemoryBlock& block)
{
    return StateBlobValidator::isSafeToRead (block.getData(), block.getSize());
}

// A type followed by raw bytes; counts are compressed ints: a byte count, then little-endian bytes.
juce::MemoryBlock rawTree (const char* type, std::initializer_list<uint8_t> rest)
{
    // The added 1 copies the terminating zero, which ends a type name in the format.
    juce::MemoryBlock block (type, strlen (type) + 1);
    for (auto b : rest)
        block.append (&b, 1);
    return block;
}
} // namespace

TEST (StateBlobValidator, AcceptsWhatTheFrameworkWrites)
{
    EXPECT_TRUE (check (blobOf (sampleState())));
}

TEST (StateBlobValidator, RejectsEmptyOversizedAndNull)
{
    EXPECT_FALSE (StateBlobValidator::isSafeToRead (nullptr, 10));
    EXPECT_FALSE (check (juce::MemoryBlock()));
    EXPECT_FALSE (check (juce::MemoryBlock (StateBlobValidator::maxBlobBytes + 1, true)));
}

TEST (StateBlobValidator, RejectsEveryTruncation)
{
    const auto full = blobOf (sampleState());

    // Each proper prefix lacks bytes that an earlier count or length has promised. Size 0 is left
    // to the test above, and the full size is the accepted case.
    for (size_t size = 1; size < full.getSize(); ++size)
        EXPECT_FALSE (StateBlobValidator::isSafeToRead (full.getData(), size)) << size;
}

TEST (StateBlobValidator, RejectsCountsBeyondTheRemainingBytes)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
    };

    // The first number behind the type is the property count, the next the child count when there
    // are no properties. 0x81, 1 reads as -1, since the top bit of the size byte is the sign, and
    // a size of 5 exceeds the four bytes of an int. The last case has ten letters and no
    // terminating zero.
    const Case cases[] = {
        // 4-byte child count of 0x40000000 and nothing behind it
        {"huge child count", rawTree ("T", {0, 4, 0, 0, 0, 0x40})},
        {"negative child count", rawTree ("T", {0, 0x81, 1})},
        {"five-byte count", rawTree ("T", {5, 1, 2, 3, 4, 5})},
        // one property "a" whose string claims a megabyte
        {"long string", rawTree ("T", {1, 1, 'a', 0, 3, 0, 0, 0x10, 5, 'x', 0})},
        {"empty property name", rawTree ("T", {1, 1, 0, 1, 2, 0})},
        {"unterminated type", juce::MemoryBlock ("Parameters", 10)},
    };

    for (const auto& c : cases)
        EXPECT_FALSE (check (c.blob)) << c.what;
}

TEST (StateBlobValidator, BoundsNesting)
{
    const auto nested = [] (int depth)
    {
        juce::ValueTree root ("n");
        auto leaf = root;

        for (int i = 0; i < depth; ++i)
        {
            juce::ValueTree child ("n");
            leaf.appendChild (child, nullptr);
            // A ValueTree is a handle to shared data, so this moves on to the new child while root
            // keeps the whole chain. The depth counts levels below the root: depth 2 makes three
            // trees.
            leaf = child;
        }

        return blobOf (root);
    };

    EXPECT_TRUE (check (nested (StateBlobValidator::maxDepth)));
    EXPECT_FALSE (check (nested (StateBlobValidator::maxDepth + 1)));
}

TEST (StateBlobValidator, FollowsTheReaderPastAnInvalidChild)
{
    // The reader stops at an empty child type and ignores what follows; so does the check.
    EXPECT_TRUE (check (rawTree ("T", {0, 1, 2, 0, 0xff, 0xff})));
    // No properties, two promised children, and an empty type for the first: the framework still
    // returns a valid tree.
    const auto blob = rawTree ("T", {0, 1, 2, 0});
    EXPECT_TRUE (juce::ValueTree::readFromData (blob.getData(), blob.getSize()).isValid());
}
