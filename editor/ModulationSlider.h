#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace KEP
{
// A value cell of the step grid: a vertical bar growing from the bottom, drawn here whatever the
// look-and-feel.
class ModulationSlider : public juce::Slider
{
public:
    ModulationSlider() = default;

    void paint (juce::Graphics& g) override;
    juce::String getTooltip() override;

    // Written by the editor, which repaints the cell afterwards.
    bool isStepOn = false;
    bool isCurrentStep = false;
    bool isBeyondLength = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationSlider)
};
} // namespace KEP
