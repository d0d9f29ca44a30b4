#pragma once

#include "PeloraTrackLookAndFeel.h"

// Draws a die face in place of a button's text; the face is the number the text starts with.
class RandomizeDiceLookAndFeel : public PeloraTrackLookAndFeel
{
public:
    RandomizeDiceLookAndFeel() = default;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomizeDiceLookAndFeel)
};
