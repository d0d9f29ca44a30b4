/*
 * Leaves the background empty and paints just an icon, whose size follows the button font's
 * ascent.
 */
#include "SaveLookAndFeel.h"

#include "BinaryData.h"

void SaveLookAndFeel::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
}

void SaveLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    drawIcon (g, button, BinaryData::arrowDown_svg, BinaryData::arrowDown_svgSize);
}

void SaveLookAndFeel::drawIcon (juce::Graphics& g, juce::TextButton& button, const char* data, int size)
{
    // With height 30, width 100 and an ascent of 14, y is 8 and x is 78, which leaves 8 on the
    // right too.
    const auto side = getTextButtonFont (button, button.getHeight()).getAscent();
    const auto y = (static_cast<float> (button.getHeight()) - side) * 0.5f;
    const auto x = static_cast<float> (button.getWidth()) - side - y;

    if (auto icon = makeIcon (data, size))
    {
        // This changes the icon in place, which affects no other paint because it was parsed just
        // above.
        icon->replaceColour (juce::Colour (0xff000000),
                             button.findColour (juce::ComboBox::backgroundColourId));
        icon->drawWithin (g, {x, y, side, side}, juce::RectanglePlacement::centred, 1.0f);
    }
}
