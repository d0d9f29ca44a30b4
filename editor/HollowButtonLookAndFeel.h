#pragma once

#include "PeloraLookAndFeel.h"

// Draws nothing for a text button: the button still takes clicks over what its parent paints.
class HollowButtonLookAndFeel : public PeloraLookAndFeel
{
public:
    HollowButtonLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HollowButtonLookAndFeel)
};
