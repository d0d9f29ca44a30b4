/*
 * Renders a step cell into an image and reads pixels from it, to check the width of its outline,
 * the colours of outline and inside for its states, and that it paints at other sizes. The states
 * are the button's own toggle and press together with two flags set directly on the cell.
 */
#include "editor/DrumTrackButton.h"
#include "editor/Palette.h"
#include "editor/PeloraTrackLookAndFeel.h"
#include "support/DefaultLookScope.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

TEST (DrumTrackButton, OutlinesItsCellByWidth)
{
    KEP::DrumTrackButton cell;

    struct Case
    {
        int width;
        int thickness;
    };

    // The integer part of width * 5 / 32.
    for (const auto& c : {Case{44, 6}, Case{28, 4}, Case{59, 9}, Case{6, 0}})
    {
        // Width 44 gives 220 / 32 = 6.875 and so 6 pixels, 28 gives 4.375 and so 4, and 6 gives
        // less than 1 and so no outline at all.
        cell.setSize (c.width, c.width);
        EXPECT_EQ (leftEdgeRun (renderComponent (cell), Palette::colour32), c.thickness) << c.width;
    }
}

TEST (DrumTrackButton, ColoursItsCellByGateLengthPressAndPosition)
{
    DefaultLookScope defaults;
    PeloraTrackLookAndFeel look;

    struct Case
    {
        const char* state;
        bool on;
        bool beyond;
        bool current;
        bool down;
        juce::Colour outline;
        juce::Colour inside;
    };

    // The default colour is transparent: the inside of a cell that is off stays unpainted.
    const auto empty = juce::Colour();
    const Case cases[] = {
        {"off", false, false, false, false, Palette::colour32, empty},
        {"on", true, false, false, false, Palette::colour32, Palette::colour32},
        {"pressed", false, false, false, true, Palette::colour22, empty},
        {"on and pressed", true, false, false, true, Palette::colour22, Palette::colour22},
        {"beyond the length", true, true, false, true, Palette::colour34, Palette::colour34},
        {"current", false, false, true, false, Palette::colour33, empty},
        {"on, beyond the length and current", true, true, true, false, Palette::colour33, Palette::colour34},
    };

    // For the outline, the current step wins over beyond the length, which wins over pressed. The
    // inside ignores the current step.
    for (const auto& c : cases)
    {
        // The look-and-feel set on the cell plays no part.
        KEP::DrumTrackButton cell;
        cell.setLookAndFeel (&look);
        cell.setSize (44, 44);
        cell.setToggleState (c.on, juce::dontSendNotification);
        cell.isBeyondLength = c.beyond;
        cell.isCurrentStep = c.current;
        cell.setState (c.down ? juce::Button::buttonDown : juce::Button::buttonNormal);

        const auto image = renderComponent (cell);
        // At width 44 the outline covers columns 0 to 5, so 5 is its last pixel and 6 the first
        // one inside.
        EXPECT_TRUE (pixelIs (image, 0, 22, c.outline)) << c.state;
        EXPECT_TRUE (pixelIs (image, 5, 22, c.outline)) << c.state;
        EXPECT_TRUE (pixelIs (image, 43, 43, c.outline)) << c.state;
        EXPECT_TRUE (pixelIs (image, 6, 22, c.inside)) << c.state;
        EXPECT_TRUE (pixelIs (image, 22, 22, c.inside)) << c.state;
        cell.setLookAndFeel (nullptr);
    }
}

TEST (DrumTrackButton, PaintsAtAnySize)
{
    KEP::DrumTrackButton cell;
    cell.setToggleState (true, juce::dontSendNotification);
    // On and current together make the cell paint both its inside and its outline at each size.
    cell.isCurrentStep = true;
    paintAtEverySize (cell, {44}, {{59, 59}});
}
