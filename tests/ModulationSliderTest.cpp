/*
 * Renders ModulationSlider cells to images and reads pixels from them to check the outline, bar
 * and colours for the states of a step. The state flags are set directly on the cell before it is
 * rendered. Further tests check the tooltip and paint the cell at many sizes.
 */
#include "editor/ModulationSlider.h"
#include "editor/Palette.h"
#include "editor/PeloraTrackLookAndFeel.h"
#include "support/DefaultLookScope.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
void setUpCell (KEP::ModulationSlider& cell, int width)
{
    // The bar is vertical over a range of 0 to 1, and the height of 44 is what the row numbers in
    // the tests depend on.
    cell.setSliderStyle (juce::Slider::LinearBarVertical);
    cell.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    cell.setRange (0.0, 1.0);
    cell.setSize (width, 44);
}

// The rows the bar fills in the middle column, as [first, last].
std::pair<int, int> barRows (const juce::Image& image, juce::Colour colour)
{
    // -1 stands for no match, so a column without a bar gives {-1, -1}.
    auto first = -1, last = -1;
    const auto x = image.getWidth() / 2;

    for (auto y = 0; y < image.getHeight(); ++y)
        if (isNear (image.getPixelAt (x, y), colour))
        {
            first = first < 0 ? y : first;
            last = y;
        }

    return {first, last};
}
} // namespace

TEST (ModulationSlider, OutlinesItsCellByWidthAndGate)
{
    KEP::ModulationSlider cell;

    struct Case
    {
        int width;
        bool stepOn;
        int thickness;
    };

    // A step that is on adds two pixels at both widths: 4 becomes 6 at 44 and 1 becomes 3 at 20.
    for (const auto& c : {Case{44, false, 4}, Case{44, true, 6}, Case{20, false, 1}, Case{20, true, 3}})
    {
        setUpCell (cell, c.width);
        cell.isStepOn = c.stepOn;
        EXPECT_EQ (leftEdgeRun (renderComponent (cell), Palette::colour32), c.thickness)
            << c.width << (c.stepOn ? " on" : " off");
    }
}

TEST (ModulationSlider, GrowsItsBarFromTheBottomInsideItsMargins)
{
    DefaultLookScope defaults;
    PeloraTrackLookAndFeel look;

    struct Case
    {
        double value;
        bool stepOn;
        bool current;
        int firstRow;
        int lastRow;
    };

    // A current cell's outline is light, so the bar's own extent shows against it. 20 pixels
    // wide keeps the outline thinner than the margins.
    const Case cases[] = {
        {1.0, true, true, 5, 38},  {1.0, false, true, 3, 40},  {0.5, true, true, 22, 38},
        {0.0, true, true, -1, -1}, {0.0, false, true, -1, -1},
    };

    // With the step on, the bar keeps 5 rows free at the top and bottom, which leaves 44 - 10 =
    // 34, so 0.5 fills the 17 rows from 22 to 38. With it off, 3 rows stay free and a full bar
    // runs from 3 to 40. At 0 no row is filled.
    for (const auto& c : cases)
    {
        KEP::ModulationSlider cell;
        cell.setLookAndFeel (&look);
        setUpCell (cell, 20);
        cell.setValue (c.value);
        cell.isStepOn = c.stepOn;
        cell.isCurrentStep = c.current;

        const auto image = renderComponent (cell);
        const auto rows = barRows (image, Palette::colour32);
        EXPECT_EQ (rows.first, c.firstRow) << c.value << (c.stepOn ? " on" : " off");
        EXPECT_EQ (rows.second, c.lastRow) << c.value << (c.stepOn ? " on" : " off");
        EXPECT_TRUE (pixelIs (image, 0, 22, Palette::colour33));
        // The cell does not own the look, so it lets go of it before it is destroyed.
        cell.setLookAndFeel (nullptr);
    }
}

TEST (ModulationSlider, ColoursCellsBeyondTheLength)
{
    KEP::ModulationSlider cell;
    setUpCell (cell, 44);
    cell.setValue (1.0);
    cell.isBeyondLength = true;

    const auto image = renderComponent (cell);
    EXPECT_TRUE (pixelIs (image, 0, 22, Palette::colour34));
    EXPECT_TRUE (pixelIs (image, 22, 22, Palette::colour34));

    // Value 0 draws only the outline.
    cell.setValue (0.0);
    const auto empty = renderComponent (cell);
    // Alpha 0 in the middle shows that neither a bar nor a background was painted there.
    EXPECT_EQ (empty.getPixelAt (22, 22).getAlpha(), 0);
    EXPECT_TRUE (pixelIs (empty, 0, 22, Palette::colour34));
}

TEST (ModulationSlider, TellsItsValueAsTooltip)
{
    KEP::ModulationSlider cell;
    cell.setRange (0.0, 1.0);

    // Setting the value is enough to update the tooltip. The text drops trailing zeros, so 1.0
    // reads 1, and a third stops after six decimals.
    for (const auto& [value, text] :
         {std::pair{0.5, "0.5"}, std::pair{1.0 / 3.0, "0.333333"}, std::pair{1.0, "1"}})
    {
        cell.setValue (value);
        EXPECT_EQ (cell.getTooltip(), text);
    }
}

TEST (ModulationSlider, PaintsAtAnySize)
{
    KEP::ModulationSlider cell;
    setUpCell (cell, 44);

    for (const auto value : {0.0, 0.5, 1.0})
    {
        cell.setValue (value);
        // Only 1.0 turns the step on, so the loop paints both gate states along with an empty, a
        // half and a full bar.
        cell.isStepOn = value > 0.7;
        paintAtEverySize (cell, {44}, {{59, 59}});
    }
}
