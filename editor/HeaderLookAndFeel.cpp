/*
 * Styles text buttons as bare text, with one colour at two opacities for off and on.
 */
#include "HeaderLookAndFeel.h"

#include "EmbeddedTypeface.h"
#include "Palette.h"

HeaderLookAndFeel::HeaderLookAndFeel()
{
    setColour (juce::TextButton::textColourOffId, Palette::colour20.withAlpha (0.45f));
    setColour (juce::TextButton::textColourOnId, Palette::colour20);
}

// Left empty so that no inherited background is drawn.
void HeaderLookAndFeel::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
}

juce::Font HeaderLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return juce::Font (EmbeddedTypeface::get()).withHeight (tabFontHeight);
}
