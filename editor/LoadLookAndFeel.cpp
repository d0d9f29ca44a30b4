/*
 * Puts an upward arrow where a text button's caption would go.
 */
#include "LoadLookAndFeel.h"

#include "BinaryData.h"

void LoadLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    drawIcon (g, button, BinaryData::arrowUp_svg, BinaryData::arrowUp_svgSize);
}
