#pragma once

#include "PeloraTrackLookAndFeel.h"

// Draws a cross icon in place of a button's text.
class XLookAndFeel : public PeloraTrackLookAndFeel
{
public:
    XLookAndFeel();
    ~XLookAndFeel() override = default;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    // Parsed once here; each paint only scales its outline.
    const std::unique_ptr<juce::Drawable> crossIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XLookAndFeel)
};
