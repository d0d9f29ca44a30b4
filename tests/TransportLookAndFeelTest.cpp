/*
 * Renders text buttons to images through the look under test and compares single pixels with
 * colours worked out from a table of cases. One look serves the whole table, while each case
 * builds its own button, so no button state carries over from one case to the next. The second
 * test hands a fresh look and the two glyph texts to a shared probe.
 */
#include "editor/TransportLookAndFeel.h"
#include "editor/Palette.h"
#include "engine/ConstantTables.h"
#include "support/ButtonProbe.h"
#include "support/DefaultLookScope.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
enum class Shape
{
    triangle,
    square,
    none
};

struct Case
{
    juce::String text;
    Shape shape;
    bool on;
    bool down;
    bool enabled;
    int width;
};
} // namespace

TEST (TransportLookAndFeel, DrawsTheGlyphOfTheTextInTheToggleColour)
{
    DefaultLookScope defaults;
    TransportLookAndFeel look;

    const Case cases[] = {
        {PlayButtonText, Shape::triangle, false, false, true, 33},
        {PlayButtonText, Shape::triangle, true, false, true, 33},
        {PlayButtonText, Shape::triangle, false, true, true, 33},
        {PlayButtonText, Shape::triangle, false, false, false, 33},
        {PlayButtonText, Shape::triangle, false, false, true, 100},
        {StopButtonText, Shape::square, false, false, true, 33},
        {StopButtonText, Shape::square, true, true, true, 33},
        {StopButtonText, Shape::square, true, false, false, 33},
        {"X", Shape::none, false, false, true, 33},
        {"", Shape::none, true, false, true, 33},
        {"PS", Shape::none, false, false, true, 33},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text + (c.on ? " on" : " off") + (c.down ? " down" : "") +
                      (c.enabled ? "" : " disabled") + " width " + juce::String (c.width));

        juce::TextButton button (c.text);
        button.setLookAndFeel (&look);
        button.setSize (c.width, 33);
        button.setEnabled (c.enabled);
        button.setToggleState (c.on, juce::dontSendNotification);
        // Set last, so that the enablement and toggle calls above cannot move the button out of
        // the state the case asks for.
        button.setState (c.down ? juce::Button::buttonDown : juce::Button::buttonNormal);

        // A press outranks the toggle state here, though not in the glyph: the stop case that is
        // both on and down expects colour30 over colour31.
        const auto background = c.down ? Palette::colour31
                                : c.on ? juce::Colour (0xff141414)
                                       : Palette::colour28;
        // By the toggle state, not the press; half alpha while disabled.
        auto glyph = c.on ? Palette::colour30 : Palette::colour29;

        if (!c.enabled)
            glyph = glyph.withMultipliedAlpha (0.5f);

        // Blending here puts the half alpha of a disabled glyph into the expected pixel.
        const auto shown = background.overlaidWith (glyph);
        const auto s = look.getTextButtonFont (button, 33).getAscent();
        // The glyph's square has the font's ascent as its side and the same offset on both axes.
        // With an ascent of 15, o is 9 and at (0.3, 0.5) gives (13.5, 16.5), cut to pixel (13,
        // 16).
        const auto o = (33.0f - s) * 0.5f;
        const auto at = [&] (float u, float v) { return juce::Point<float> (o + u * s, o + v * s).toInt(); };
        const auto image = renderComponent (button);

        // Inside both shapes, then in the square's top right corner, which the triangle leaves out.
        const auto inBoth = at (0.3f, 0.5f);
        const auto inSquareOnly = at (0.85f, 0.15f);
        EXPECT_TRUE (pixelIs (image, inBoth.x, inBoth.y, c.shape == Shape::none ? background : shown));
        EXPECT_TRUE (
            pixelIs (image, inSquareOnly.x, inSquareOnly.y, c.shape == Shape::square ? shown : background));

        // Placed from the height: a wide button keeps it at the left.
        if (c.width > 33)
        {
            // At width 100 this reads x = 50, which a glyph centred on the width would cover.
            EXPECT_TRUE (pixelIs (image, c.width / 2, 16, background));
        }

        button.setLookAndFeel (nullptr);
    }
}

TEST (TransportLookAndFeel, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    TransportLookAndFeel look;
    ButtonProbe::paintsAtAnySize (look, {PlayButtonText.toRawUTF8(), StopButtonText.toRawUTF8()});
}
