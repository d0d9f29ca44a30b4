#pragma once

#include "PeloraLookAndFeel.h"

// A preset row's save button: a downward arrow icon at the button's right end and nothing else,
// the same in every state. The base of the load and edit looks.
class SaveLookAndFeel : public PeloraLookAndFeel
{
public:
    SaveLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

protected:
    // Draws the embedded icon, black recoloured to the button's box colour, into the square at
    // the button's right end with equal gaps to the right, top and bottom edges. The icon is
    // parsed for this paint only.
    void drawIcon (juce::Graphics& g, juce::TextButton& button, const char* data, int size);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveLookAndFeel)
};
