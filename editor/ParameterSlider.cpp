/*
 * Routes mouse input by button: a left press works the slider as usual, while a right press runs a
 * callback and is kept from the slider until its release. Painting draws the ordinary slider first
 * and then the arc through a virtual method, so a subclass can replace the arc alone.
 */
#include "ParameterSlider.h"

#include "KnobGeometry.h"

namespace KEP
{
// The default callable captures this, so a copy of it must not be used after the slider is gone.
ParameterSlider::ParameterSlider() : valueText ([this] { return juce::String (getValue(), 0); }) {}

void ParameterSlider::mouseDown (const juce::MouseEvent& event)
{
    // mouseDrag and mouseUp go by this flag, so all events of one press take the same route.
    rightPressActive = event.mods.isRightButtonDown();

    if (!rightPressActive)
    {
        juce::Slider::mouseDown (event);
        return;
    }

    // Calling an empty std::function would throw.
    if (onRightClick)
        onRightClick();
}

void ParameterSlider::mouseDrag (const juce::MouseEvent& event)
{
    if (!rightPressActive)
        juce::Slider::mouseDrag (event);
}

void ParameterSlider::mouseUp (const juce::MouseEvent& event)
{
    if (rightPressActive)
    {
        rightPressActive = false;
        return;
    }

    juce::Slider::mouseUp (event);
}

void ParameterSlider::mouseDoubleClick (const juce::MouseEvent& event)
{
    // Two quick right presses are still right presses: no return to the default value.
    if (!event.mods.isRightButtonDown())
        juce::Slider::mouseDoubleClick (event);
}

void ParameterSlider::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);

    const auto rotary = getRotaryParameters();
    // The conversion honours the range's skew, so the arc agrees with the knob's position rather
    // than with the raw value.
    drawValueArc (g, 0, 0, getWidth(), getHeight(),
                  static_cast<float> (valueToProportionOfLength (getValue())), rotary.startAngleRadians,
                  rotary.endAngleRadians, *this);
}

juce::String ParameterSlider::getTooltip()
{
    return valueText();
}

void ParameterSlider::drawValueArc (juce::Graphics& g, int x, int y, int width, int height,
                                    float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                    juce::Slider& slider)
{
    KnobGeometry::drawValueArc (g, x, y, width, height, sliderPosProportional, rotaryStartAngle,
                                rotaryEndAngle, slider, false);
}
} // namespace KEP
