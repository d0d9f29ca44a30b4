/*
 * Renders dice buttons and samples nine points of each, comparing them with the pips expected for
 * the number in the button's text. Every point is checked, so a pip too many fails as well as one
 * too few. Both the up and down colours are covered.
 */
#include "editor/RandomizeDiceLookAndFeel.h"
#include "editor/Palette.h"
#include "support/ButtonProbe.h"
#include "support/DefaultLookScope.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Grid positions by column (0 left, 1 centre, 2 right) and row (0 top, 1 middle, 2 bottom).
using Position = std::pair<int, int>;

// The expected pips of a face, and none for a number outside 1 to 6. Faces 2 and 3 use the
// diagonal from top right to bottom left.
std::set<Position> pipsOf (int face)
{
    const std::set<Position> corners{{2, 0}, {0, 2}};
    const std::set<Position> fourCorners{{2, 0}, {0, 2}, {0, 0}, {2, 2}};

    switch (face)
    {
    case 1:
        return {{1, 1}};
    case 2:
        return corners;
    case 3:
        return {{1, 1}, {2, 0}, {0, 2}};
    case 4:
        return fourCorners;
    case 5:
        return {{1, 1}, {2, 0}, {0, 2}, {0, 0}, {2, 2}};
    case 6:
        return {{0, 1}, {2, 1}, {2, 0}, {0, 2}, {0, 0}, {2, 2}};
    default:
        return {};
    }
}

struct Case
{
    const char* text;
    int face;
};
} // namespace

TEST (RandomizeDiceLookAndFeel, DrawsTheFaceTheTextStartsWith)
{
    DefaultLookScope defaults;
    RandomizeDiceLookAndFeel look;

    // The text is read as a whole leading number: a space or plus sign before it and letters after
    // it do no harm, but "12" is twelve and shows no face, not face 1. The last text is too large
    // for 64 bits and must also end up blank.
    const Case cases[] = {{"0", 0},  {"1", 1},  {"2", 2},  {"3", 3},
                          {"4", 4},  {"5", 5},  {"6", 6},  {"7", 0},
                          {"", 0},   {" 3", 3}, {"3x", 3}, {"-3", 0},
                          {"+4", 4}, {"x3", 0}, {"12", 0}, {"99999999999999999999", 0}};

    for (const auto down : {false, true})
    {
        const auto background = down ? Palette::colour31 : Palette::colour28;
        const auto pip = down ? Palette::colour30 : Palette::colour29;

        for (const auto& c : cases)
        {
            juce::TextButton button (c.text);
            button.setLookAndFeel (&look);
            button.setSize (33, 33);
            // Sets the drawn state directly, with no mouse involved.
            button.setState (down ? juce::Button::buttonDown : juce::Button::buttonNormal);

            const auto image = renderComponent (button);
            const auto pips = pipsOf (c.face);

            for (auto column = 0; column < 3; ++column)
                for (auto row = 0; row < 3; ++row)
                {
                    // At 33 pixels the columns fall on x 8, 16 and 24, and the rows on y 9, 16 and
                    // 23.
                    const auto x = static_cast<int> ((0.26 + 0.24 * column) * 33.0);
                    const auto y = static_cast<int> ((0.28 + 0.22 * row) * 33.0);
                    const auto expected = pips.count ({column, row}) > 0 ? pip : background;
                    EXPECT_TRUE (pixelIs (image, x, y, expected)) << "\"" << c.text << "\" column " << column
                                                                  << " row " << row << (down ? " down" : "");
                }

            button.setLookAndFeel (nullptr);
        }
    }
}

TEST (RandomizeDiceLookAndFeel, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    RandomizeDiceLookAndFeel look;
    ButtonProbe::paintsAtAnySize (look, {"6", "3"});
}
