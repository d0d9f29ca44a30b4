#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace KEP
{
// A voice knob: a rotary slider with a right-click callback in place of the slider's own
// right-click handling, a value arc over the look-and-feel's knob, and an exchangeable tooltip.
class ParameterSlider : public juce::Slider, public juce::ValueTree::Listener
{
public:
    ParameterSlider();
    ~ParameterSlider() override = default;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    juce::String getTooltip() override;

    // The arc from the start angle to the value, in the knob's track colour; nothing at the start.
    virtual void drawValueArc (juce::Graphics& g, int x, int y, int width, int height,
                               float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                               juce::Slider& slider);

    // Called on a right-button press; the value never changes then.
    std::function<void()> onRightClick;
    // The tooltip text; always holds a callable.
    std::function<juce::String()> valueText;
    // The knob's entry in the voice parameter names; the editor's, nothing here reads it.
    int parameterIndex = -1;

private:
    // The slider keeps the drag state of the last left press, so a right press's drag and release
    // must not reach it (the value would jump, outside any gesture).
    bool rightPressActive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterSlider)
};
} // namespace KEP
