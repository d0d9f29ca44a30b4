/*
 * Parses both icons at construction and, on each paint, picks one by the button's exact text; the
 * inherited fillIcon then draws it in the press colour.
 */
#include "PlusMinusLookAndFeel.h"

#include "BinaryData.h"

PlusMinusLookAndFeel::PlusMinusLookAndFeel()
    : plusIcon (makeIcon (BinaryData::plus_svg, BinaryData::plus_svgSize)),
      minusIcon (makeIcon (BinaryData::minus_svg, BinaryData::minus_svgSize))
{
}

void PlusMinusLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool,
                                           bool shouldDrawButtonAsDown)
{
    const auto text = button.getButtonText();

    // Other text, such as "++", draws nothing.
    if (text == "+")
        fillIcon (g, button, shouldDrawButtonAsDown, plusIcon.get());
    else if (text == "-")
        fillIcon (g, button, shouldDrawButtonAsDown, minusIcon.get());
}
