#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace KEP
{
// The label under a frequency knob: the knob's value in hertz for a second after each change,
// otherwise its caption.
class FrequencyLabel : public juce::Label, public juce::Timer, public juce::Slider::Listener
{
public:
    FrequencyLabel() = default;
    ~FrequencyLabel() override = default;

    // The caption; the shown text changes only when the label next returns to it.
    void setDefaultText (const juce::String& text);

    void timerCallback() override;
    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;

    static constexpr int valueShowMilliseconds = 1000;

private:
    juce::String defaultText{"Frequency"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrequencyLabel)
};
} // namespace KEP
