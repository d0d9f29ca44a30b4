/*
 * Draws the embedded pencil icon in place of the button's text.
 */
#include "EditLookAndFeel.h"

#include "BinaryData.h"

void EditLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    drawIcon (g, button, BinaryData::pencil_svg, BinaryData::pencil_svgSize);
}
