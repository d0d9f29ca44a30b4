/*
 * Chooses a glyph by comparing the button's text with the shared transport constants, then fills
 * it in the text colour for the toggle state, at half its alpha when disabled. Any other text
 * paints nothing.
 */
#include "TransportLookAndFeel.h"

#include "engine/ConstantTables.h"

void TransportLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto text = button.getButtonText();
    const auto size = getTextButtonFont (button, button.getHeight()).getAscent();
    // Height 30 and ascent 14 give offset 8, so the triangle's tip is at (22, 15).
    const auto offset = (static_cast<float> (button.getHeight()) - size) * 0.5f;

    juce::Path glyph;

    if (text == PlayButtonText)
        glyph.addTriangle (offset, offset, offset, offset + size, offset + size, offset + size / 2.0f);
    else if (text == StopButtonText)
        glyph.addRectangle (offset, offset, size, size);
    else
        return;

    // The glyph shows the transport's state, not the press.
    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                             : juce::TextButton::textColourOffId);

    if (!button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);
    g.fillPath (glyph);
}
