/*
 * Compiles preset text into a value tree and checks both outcomes. One source that uses most kinds
 * of line is compiled and its tree read back through two small helpers; then a table of faulty
 * sources must each give an invalid tree and an error that starts with the line at fault. Order
 * matters in a source: a voice or pattern line opens a section, and the lines after it apply to
 * that section.
 */
#include "tools/PresetCompiler.h"

#include <gtest/gtest.h>

namespace
{
// An id that the tree lacks gives an invalid child and so a void value, which converts to 0.
juce::var parameterValue (const juce::ValueTree& root, const juce::String& id)
{
    return root.getChildWithProperty ("id", id).getProperty ("value");
}

// Patterns and tracks are numbered from 1 here, so pattern A is "pattern1". A missing level gives
// an invalid tree, not a failure.
juce::ValueTree trackOf (const juce::ValueTree& root, int pattern, int track)
{
    return root.getChildWithName ("miscData")
        .getChildWithName ("pattern" + juce::String (pattern))
        .getChildWithName ("track" + juce::String (track));
}

// Voice 1 and most patterns are left out on purpose of the checks on defaults below. Steps count
// from 1, so "step 1 5" is track 1, step 5, found as child 4. The lane line has sixteen entries,
// of which only the first and last give a value.
const char* const source = R"(
# comment lines and trailing comments are ignored
root VST3
selected B

voice 2 a name for the reader
level 0.8      # hundredths
ratio 1:2
wave square
algorithm Mix
frequency-start 220
release-2 0.25
toggle off

pattern A
track 1 x8 12 x...x...x...x...
pattern B like A
step 1 5 time 0.25 skip 0.5
lane 1 level .5 . . . . . . . . . . . . . . 1
)";
} // namespace

TEST (PresetCompiler, CompilesASourceIntoAWholeState)
{
    juce::String error;
    const auto root = compilePresetSource (source, error);
    ASSERT_TRUE (root.isValid()) << error;

    EXPECT_EQ (root.getType().toString(), "VST3");
    EXPECT_EQ (root.getProperty ("version").toString(), "1.3.1");
    EXPECT_FALSE (root.getChildWithProperty ("id", "LOCAL BPM").isValid());
    // Counted from 0, unlike the tree names: B is 1.
    EXPECT_EQ ((double)parameterValue (root, "PATTERN"), 1.0);
    // The value went through a float, and 0.8f widened to double is not 0.8. The comparison is
    // exact, so the expected side must take the same path; 220, 0.25 and 0.5 need no such care.
    EXPECT_EQ ((double)parameterValue (root, "VOICE2 LEVEL"), (double)0.8f);
    EXPECT_EQ ((double)parameterValue (root, "VOICE2 FREQUENCY START"), 220.0);
    EXPECT_EQ ((double)parameterValue (root, "VOICE2 RELEASE2"), 0.25);
    EXPECT_EQ ((double)parameterValue (root, "VOICE2 ALGO"), 1.0);
    EXPECT_EQ ((double)parameterValue (root, "VOICE2 TOGGLE"), 0.0);
    EXPECT_EQ ((double)parameterValue (root, "VOICE1 LEVEL"), 0.5);

    // The voice reads its ratio and wave from one value each; the named forms must land inside.
    const auto ratio = (float)parameterValue (root, "VOICE2 RATIO");
    // For 1:2 the value must lie from 0.2 to just under 0.2111. For example, 0.205 gives 18 % 9 +
    // 1 = 1 here and 1 + (int) 1.845 = 2 on the next line.
    EXPECT_EQ (((int)(ratio * 90.0f) % 9) + 1, 1);
    EXPECT_EQ (1 + (int)(ratio * 9.0f), 2);
    EXPECT_EQ ((int)((float)parameterValue (root, "VOICE2 WAVE") * 7.0f), 6);

    // The live track parameters are those of the selected pattern, B, a copy of A.
    EXPECT_EQ ((double)parameterValue (root, "ACTIVE TRACK 1 MASK"), (double)0x1111);
    EXPECT_EQ ((double)parameterValue (root, "ACTIVE TRACK 1 LENGTH"), 12.0);
    EXPECT_EQ ((double)parameterValue (root, "ACTIVE TRACK 1 SPEED"), 9.0);

    const auto a = trackOf (root, 1, 1);
    const auto b = trackOf (root, 2, 1);
    // Patterns store fractions where the live parameters hold plain values: speed 9 becomes (9 -
    // 1) / 9 and length 12 becomes (12 - 1) / 15.
    EXPECT_EQ ((double)b.getProperty ("mask1"), (double)(0x1111 / 65535.0f));
    EXPECT_EQ ((double)b.getProperty ("trackspeed"), (double)(8 / 9.0f));
    EXPECT_EQ ((double)b.getProperty ("tracklength"), (double)(11 / 15.0f));
    EXPECT_EQ ((double)b.getChild (4).getProperty ("Time"), 0.25);
    EXPECT_EQ ((double)b.getChild (4).getProperty ("Skip"), 0.5);
    EXPECT_EQ ((double)b.getChild (0).getProperty ("Level"), 0.5);
    EXPECT_EQ ((double)b.getChild (15).getProperty ("Level"), 1.0);
    // B's own step line must not reach back into A, which it was copied from.
    EXPECT_EQ ((double)a.getChild (4).getProperty ("Time"), 0.0);

    // A track that no line names: empty, "x4", sixteen steps.
    const auto unnamed = trackOf (root, 16, 6);
    EXPECT_EQ ((double)unnamed.getProperty ("mask6"), 0.0);
    EXPECT_EQ ((double)unnamed.getProperty ("trackspeed"), (double)(6 / 9.0f));
    EXPECT_EQ ((double)unnamed.getProperty ("tracklength"), 1.0);
}

TEST (PresetCompiler, RefusesWhatThePlugInWouldNotPlayAsWritten)
{
    struct Fault
    {
        const char* text;
        const char* expected;
    };

    // Lines count from 1 within each text. Some values are in range but too fine, such as level
    // 0.333, which is no whole number of hundredths.
    const Fault faults[] = {
        {"bpm 120", "line 1: unknown line outside"},
        {"root Preset", "line 1: root"},
        {"voice 7", "line 1: voice"},
        {"level 0.5", "line 1: unknown line outside"},
        {"voice 1\nlevel 1.5", "line 2: bad value for level"},
        {"voice 1\nlevel 0.333", "line 2: bad value for level"},
        {"voice 1\nrelease-1 0.005", "line 2: bad value for release-1"},
        {"voice 1\nfrequency-start 10", "line 2: bad value for frequency-start"},
        {"voice 1\nratio 2:10", "line 2: bad value for ratio"},
        {"voice 1\nwave triangle", "line 2: bad value for wave"},
        {"voice 1\nwobble 1", "line 2: unknown voice key"},
        {"pattern A\ntrack 1 x5 16 x...............", "line 2: unknown track speed"},
        {"pattern A\ntrack 1 x4 17 x...............", "line 2: track length"},
        {"pattern A\ntrack 1 x4 16 x..x", "line 2: track steps"},
        {"pattern A\nlane 1 level . . .", "line 2: lane takes"},
        {"pattern A\nstep 1 17 time 0.5", "line 2: step takes"},
        {"pattern A\nstep 1 3 delay 0.5", "line 2: bad step value"},
        {"pattern C like D", "line 1: pattern C can only be like"},
    };

    for (const auto& fault : faults)
    {
        juce::String error;
        EXPECT_FALSE (compilePresetSource (fault.text, error).isValid()) << fault.text;
        // Compares only the start, so the rest of a message can change freely.
        EXPECT_TRUE (error.startsWith (fault.expected)) << fault.text << " gave: " << error;
    }
}
