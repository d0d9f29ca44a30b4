#pragma once

#include "editor/Palette.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace RowIconProbe
{
// A preset row's icon button shows the icon, black recoloured to the box colour, in the square of
// the button font's ascent at its right end with equal gaps right, top and bottom; the same
// whether up, down or on, and nothing else.
inline void expectIcon (juce::LookAndFeel& look, const char* data, int size)
{
    for (const auto width : {40, 200})
    {
        SCOPED_TRACE ("width " + juce::String (width));
        juce::TextButton button ("Save");
        button.setLookAndFeel (&look);
        button.setSize (width, 40);

        const auto side = look.getTextButtonFont (button, 40).getAscent();
        const auto gap = (40.0f - side) * 0.5f;
        const juce::Rectangle<float> square (static_cast<float> (width) - side - gap, gap, side, side);

        auto reference = blankImage (width, 40);
        {
            juce::Graphics g (reference);
            auto icon = juce::Drawable::createFromImageData (data, static_cast<size_t> (size));
            icon->replaceColour (juce::Colour (0xff000000), Palette::colour17);
            icon->drawWithin (g, square, juce::RectanglePlacement::centred, 1.0f);
        }

        const auto up = renderComponent (button);
        EXPECT_LE (largestDifference (up, reference), 2);
        EXPECT_GT (countPixelsNear (up, up.getBounds(), Palette::colour17), 5);

        // All ink inside the square at the right end.
        const auto ink = boundsOfPixels (up, [] (juce::Colour c) { return c.getAlpha() > 0; });
        EXPECT_TRUE (square.getSmallestIntegerContainer().contains (ink)) << ink.toString();

        button.setState (juce::Button::buttonDown);
        EXPECT_EQ (largestDifference (renderComponent (button), up), 0);
        button.setState (juce::Button::buttonNormal);
        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_EQ (largestDifference (renderComponent (button), up), 0);

        button.setLookAndFeel (nullptr);
    }
}
} // namespace RowIconProbe
