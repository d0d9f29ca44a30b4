#pragma once

#include "PeloraTrackLookAndFeel.h"

// Draws a play triangle or a stop square in place of the transport buttons' texts.
class TransportLookAndFeel : public PeloraTrackLookAndFeel
{
public:
    TransportLookAndFeel() = default;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransportLookAndFeel)
};
