/*
 * Builds the cross at construction and fills it on each paint, whatever the button's text says.
 */
#include "XLookAndFeel.h"

#include "BinaryData.h"

XLookAndFeel::XLookAndFeel() : crossIcon (makeIcon (BinaryData::cross_svg, BinaryData::cross_svgSize)) {}

void XLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool,
                                   bool shouldDrawButtonAsDown)
{
    fillIcon (g, button, shouldDrawButtonAsDown, crossIcon.get());
}
