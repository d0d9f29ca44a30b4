#pragma once

#include "PeloraLookAndFeel.h"

// The sequencer area's scheme: light cells and boxes on the lavender panel, flat rounded buttons
// and rounded bar sliders. The base of the icon-button looks.
class PeloraTrackLookAndFeel : public PeloraLookAndFeel
{
public:
    PeloraTrackLookAndFeel();
    ~PeloraTrackLookAndFeel() override = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                     juce::Slider& slider) override;

protected:
    // The colour of an icon drawn in place of a button's text: the on colour while held down.
    static juce::Colour getPressColour (juce::TextButton& button, bool isDown);

    // Fills an icon's outline, in the press colour, into the square at the button's left whose
    // side is 0.77 of the button font's ascent, centred on the button's height.
    void fillIcon (juce::Graphics& g, juce::TextButton& button, bool isDown, const juce::Drawable* icon);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PeloraTrackLookAndFeel)
};
