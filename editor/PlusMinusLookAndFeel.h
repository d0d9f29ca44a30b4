#pragma once

#include "PeloraTrackLookAndFeel.h"

// Draws a plus icon on a button whose text is "+" and a minus icon on one whose text is "-".
class PlusMinusLookAndFeel : public PeloraTrackLookAndFeel
{
public:
    PlusMinusLookAndFeel();
    ~PlusMinusLookAndFeel() override = default;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    // Parsed once here; each paint only scales their outlines.
    const std::unique_ptr<juce::Drawable> plusIcon;
    const std::unique_ptr<juce::Drawable> minusIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlusMinusLookAndFeel)
};
