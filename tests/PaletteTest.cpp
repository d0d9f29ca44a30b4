/*
 * Pins each palette colour to a fixed ARGB number and checks how some of them depend on each
 * other. A colour change has to keep these relations: one mixed colour shared by four entries, and
 * three entries that are fully transparent.
 */
#include "editor/Palette.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST (Palette, HoldsTheThirtySevenColours)
{
    // The top byte is alpha, followed by red, green and blue. The rows follow the colour numbers,
    // so the index printed on a mismatch names the entry.
    const std::vector<std::pair<juce::Colour, juce::uint32>> entries{
        {Palette::colour0, 0x00000000},  {Palette::colour1, 0xff000000},  {Palette::colour2, 0xffffffff},
        {Palette::colour3, 0xffb9b9b9},  {Palette::colour4, 0x00000000},  {Palette::colour5, 0x00000000},
        {Palette::colour6, 0xff000000},  {Palette::colour7, 0xffb9b9b9},  {Palette::colour8, 0xff00adef},
        {Palette::colour9, 0xffb9b9b9},  {Palette::colour10, 0xffff2136}, {Palette::colour11, 0xffffbc01},
        {Palette::colour12, 0xff6d6d96}, {Palette::colour13, 0xfff6f6f6}, {Palette::colour14, 0xff141414},
        {Palette::colour15, 0xfff6f6f6}, {Palette::colour16, 0xfff6f6f6}, {Palette::colour17, 0xff9494d0},
        {Palette::colour18, 0xff141414}, {Palette::colour19, 0xff141414}, {Palette::colour20, 0xff141414},
        {Palette::colour21, 0xfff6f6f6}, {Palette::colour22, 0xff6d6d96}, {Palette::colour23, 0xfff6f6f6},
        {Palette::colour24, 0xff9494d0}, {Palette::colour25, 0xfff6f6f6}, {Palette::colour26, 0xff9494d0},
        {Palette::colour27, 0xff9494d0}, {Palette::colour28, 0xfff6f6f6}, {Palette::colour29, 0xff141414},
        {Palette::colour30, 0xfff6f6f6}, {Palette::colour31, 0xff6d6d96}, {Palette::colour32, 0xff141414},
        {Palette::colour33, 0xfff6f6f6}, {Palette::colour34, 0xff6d6d96}, {Palette::colour35, 0xfff6f6f6},
        {Palette::colour36, 0xff9494d0},
    };

    ASSERT_EQ (entries.size(), 37u);

    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ (entries[i].first.getARGB(), entries[i].second) << "entry " << i;
}

// Exact arithmetic gives 20 + 0.7 * 128 = 109.6 for red and 20 + 0.7 * 188 = 151.6 for blue, but
// the entry holds 109 and 150, because the framework blends in whole numbers. A value worked out
// by hand would miss the match.
TEST (Palette, TheMixedColourAndItsCopiesAgree)
{
    // The dark colour moved toward the lavender by the framework's interpolation.
    EXPECT_EQ (juce::Colour (0xff141414).interpolatedWith (juce::Colour (0xff9494d0), 0.7f),
               Palette::colour12);

    // These three repeat colour 12, so a change to one of the four has to be made in all of them.
    for (const auto& copy : {Palette::colour22, Palette::colour31, Palette::colour34})
        EXPECT_EQ (copy, Palette::colour12);
}

TEST (Palette, TheTransparentEntriesHaveNoAlpha)
{
    for (const auto& entry : {Palette::colour0, Palette::colour4, Palette::colour5})
    {
        EXPECT_EQ (entry.getAlpha(), 0);
        EXPECT_TRUE (entry.isTransparent());
    }
}
