#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace KEP
{
// The sixteen gate cells of a track on its step mask: cell i shows bit i, and a click on it flips
// that bit in one gesture. Message thread only; the buttons must outlive the attachment.
class DrumTrackAttachment : public juce::Button::Listener
{
public:
    DrumTrackAttachment (juce::RangedAudioParameter& parameter, const juce::Array<juce::Button*>& buttons,
                         const juce::String& name);
    ~DrumTrackAttachment() override;

    void buttonClicked (juce::Button* clicked) override;
    void buttonStateChanged (juce::Button*) override {}

    // The mask as last reported by the parameter.
    std::uint16_t getMask() const noexcept { return mask; }

private:
    void parameterChanged (float value);

    juce::ParameterAttachment attachment;
    std::uint16_t mask = 0;
    juce::Array<juce::Component::SafePointer<juce::Button>> buttons;
    bool ignoreCallbacks = false;

    juce::RangedAudioParameter& parameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrumTrackAttachment)
};
} // namespace KEP
