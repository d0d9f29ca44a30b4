#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace KEP
{
// A clear button: each click sets its parameter to 0, a step value to 0.0 or a mask to no steps.
// The two-parameter form clears the live track mask and the loaded pattern's mask holder, the
// holder only while the check says that pattern is still the one in the live parameters; only
// that form makes its button toggle on click. Several attachments may share one button. Message
// thread only; the button must outlive the attachment.
class ClearTrackAttachment : public juce::Button::Listener
{
public:
    ClearTrackAttachment (juce::RangedAudioParameter& parameter, juce::Button& button,
                          const juce::String& name);
    ClearTrackAttachment (juce::RangedAudioParameter& firstParameter,
                          juce::RangedAudioParameter& secondParameter, juce::Button& button,
                          const juce::String& name, std::function<bool()> secondIsCurrent);
    ~ClearTrackAttachment() override;

    void buttonClicked (juce::Button* clicked) override;

private:
    ClearTrackAttachment (juce::RangedAudioParameter& firstParameter,
                          juce::RangedAudioParameter* secondParameter, juce::Button& button,
                          const juce::String& name, std::function<bool()> secondIsCurrent);

    std::unique_ptr<juce::ParameterAttachment> attachment;
    std::unique_ptr<juce::ParameterAttachment> secondAttachment;
    juce::Component::SafePointer<juce::Button> button;

    juce::RangedAudioParameter& parameter;
    juce::RangedAudioParameter* secondParameter = nullptr;
    std::function<bool()> secondWriteAllowed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClearTrackAttachment)
};
} // namespace KEP
