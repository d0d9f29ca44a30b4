#pragma once

#include "ParameterSlider.h"

namespace KEP
{
// The pan knob: its arc runs between the top, where the centre value sits, and the value.
class PanParameterSlider : public ParameterSlider
{
public:
    PanParameterSlider() = default;

    void drawValueArc (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                       float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanParameterSlider)
};
} // namespace KEP
