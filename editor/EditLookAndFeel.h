#pragma once

#include "SaveLookAndFeel.h"

// A preset row's rename button: a pencil icon.
class EditLookAndFeel : public SaveLookAndFeel
{
public:
    EditLookAndFeel() = default;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditLookAndFeel)
};
