/*
 * Draws a pan knob's value arc from the top of the ring to either side.
 */
#include "PanParameterSlider.h"

#include "KnobGeometry.h"

namespace KEP
{
void PanParameterSlider::drawValueArc (juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPosProportional, float rotaryStartAngle,
                                       float rotaryEndAngle, juce::Slider& slider)
{
    // At the exact centre the overshoot would still leave a round-capped dot.
    if (sliderPosProportional == 0.5f)
        return;

    const KnobGeometry knob (x, y, width, height, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);

    if (!knob.hasRing())
        return;

    // The top of the default rotary range, 1.2 pi to 2.8 pi.
    constexpr auto top = static_cast<double> (juce::MathConstants<float>::twoPi);
    const auto value = static_cast<double> (knob.angle) + KnobGeometry::arcOvershoot;

    g.setColour (slider.findColour (juce::Slider::trackColourId));

    // The larger angle goes first in both cases: a value at 1.6 pi is drawn from 2 pi to 1.6 pi,
    // one at 2.4 pi from 2.4 pi to 2 pi.
    if (sliderPosProportional < 0.5f)
        knob.strokeArc (g, top, value);
    else
        knob.strokeArc (g, value, top);
}
} // namespace KEP
