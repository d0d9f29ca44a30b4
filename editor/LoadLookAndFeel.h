#pragma once

#include "SaveLookAndFeel.h"

// A preset row's load button: an upward arrow icon.
class LoadLookAndFeel : public SaveLookAndFeel
{
public:
    LoadLookAndFeel() = default;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadLookAndFeel)
};
