#pragma once

#include "PeloraLookAndFeel.h"

// The preset browser's tabs: large text in the embedded typeface, no background; dark and partly
// transparent while off, opaque while on.
class HeaderLookAndFeel : public PeloraLookAndFeel
{
public:
    HeaderLookAndFeel();
    ~HeaderLookAndFeel() override = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;

    // The tab text's height, whatever the button's.
    static constexpr float tabFontHeight = 56.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderLookAndFeel)
};
