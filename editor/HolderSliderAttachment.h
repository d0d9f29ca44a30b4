#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace KEP
{
// Binds a value cell to one pattern-store holder: sets the slider to the holder's value at once,
// follows it, and writes slider moves into it. Holders belong to no processor and have no host to
// tell, so no move is part of a gesture (the framework's gesture calls assert for them).
class HolderSliderAttachment : private juce::Slider::Listener
{
public:
    HolderSliderAttachment (juce::RangedAudioParameter& holder, juce::Slider& slider);
    ~HolderSliderAttachment() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void showValue (float denormalisedValue);

    juce::Slider& slider;
    juce::ParameterAttachment attachment;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HolderSliderAttachment)
};
} // namespace KEP
