#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace KEP
{
// The "+" and "-" buttons of a track's length: each click steps the parameter by one, within its
// range. Message thread only; both buttons must outlive the attachment.
class LengthButtonAttachment : public juce::Button::Listener
{
public:
    LengthButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button* incrementButton,
                            juce::Button* decrementButton);
    ~LengthButtonAttachment() override;

    void buttonClicked (juce::Button* clicked) override;

    // The parameter's value as last reported, truncated.
    int getValue() const noexcept { return value; }

private:
    std::unique_ptr<juce::ParameterAttachment> attachment;
    int value = 0;
    juce::Component::SafePointer<juce::Button> incrementButton;
    juce::Component::SafePointer<juce::Button> decrementButton;

    juce::RangedAudioParameter& parameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LengthButtonAttachment)
};
} // namespace KEP
