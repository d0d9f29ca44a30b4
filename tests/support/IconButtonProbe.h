#pragma once

#include "editor/Palette.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace IconButtonProbe
{
// The icon's outline filled in the colour into the square (offset, offset, side, side) over the
// background: what an icon button of the track looks should show there.
inline juce::Image outlineReference (juce::Point<int> size, juce::Colour background, const char* data,
                                     int dataSize, juce::Colour colour, float side)
{
    auto image = blankImage (size.x, size.y);
    juce::Graphics g (image);
    g.fillAll (background);

    const auto icon = juce::Drawable::createFromImageData (data, static_cast<size_t> (dataSize));
    const auto outline = icon->getOutlineAsPath();
    const auto offset = (static_cast<float> (size.y) - side) / 2.0f;
    g.setColour (colour);
    g.fillPath (outline, outline.getTransformToScaleToFit (offset, offset, side, side, true,
                                                           juce::Justification::centred));
    return image;
}

// The square at the button's left, of 0.77 of the button font's ascent, as a pixel area.
inline juce::Rectangle<int> iconSquare (juce::LookAndFeel& look, juce::TextButton& button)
{
    const auto side = 0.77f * look.getTextButtonFont (button, button.getHeight()).getAscent();
    const auto offset = (static_cast<float> (button.getHeight()) - side) / 2.0f;
    return juce::Rectangle<float> (offset, offset, side, side).getSmallestIntegerContainer();
}

// The button shows the icon in the press colour inside the square and nothing but its
// background beyond it.
inline void expectIcon (juce::LookAndFeel& look, juce::TextButton& button, bool down, const char* data,
                        int dataSize)
{
    SCOPED_TRACE (button.getButtonText() + (down ? " down" : " up") + " width " +
                  juce::String (button.getWidth()));
    button.setState (down ? juce::Button::buttonDown : juce::Button::buttonNormal);

    const auto glyph =
        look.findColour (down ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    const auto face = down ? Palette::colour31 : look.findColour (juce::TextButton::buttonColourId);
    const auto image = renderComponent (button);
    const auto square = iconSquare (look, button);
    const auto side = 0.77f * look.getTextButtonFont (button, button.getHeight()).getAscent();
    const auto reference =
        outlineReference ({button.getWidth(), button.getHeight()}, face, data, dataSize, glyph, side);

    EXPECT_LT (meanDifference (image, reference, square), 1.0);
    EXPECT_GT (countPixelsNear (image, square, glyph), 5);
    EXPECT_EQ (
        countPixelsNear (image, button.getLocalBounds().withTrimmedLeft (square.getRight() + 1), glyph), 0);
}

// The button shows only its background.
inline void expectNoIcon (juce::LookAndFeel& look, juce::TextButton& button)
{
    SCOPED_TRACE (button.getButtonText());
    button.setState (juce::Button::buttonNormal);
    const auto image = renderComponent (button);
    EXPECT_EQ (
        countPixelsNear (image, image.getBounds(), look.findColour (juce::TextButton::textColourOffId)), 0);
    EXPECT_TRUE (pixelIs (image, button.getWidth() / 2, button.getHeight() / 2,
                          look.findColour (juce::TextButton::buttonColourId)));
}
} // namespace IconButtonProbe
