#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace KEP
{
// The sixteen pattern buttons on "PATTERN": button i is on while the pattern is i, and a click on
// it selects i in one gesture. Message thread only; the buttons must outlive the attachment.
class PatternAttachment : public juce::Button::Listener
{
public:
    PatternAttachment (juce::RangedAudioParameter& parameter, const juce::Array<juce::Button*>& buttons,
                       const juce::String& name);
    ~PatternAttachment() override;

    void buttonClicked (juce::Button* clicked) override;
    void buttonStateChanged (juce::Button*) override {}

    // The pattern as last reported by the parameter.
    std::uint16_t getSelectedIndex() const noexcept { return selectedIndex; }

private:
    void parameterChanged (float value);

    juce::ParameterAttachment attachment;
    std::uint16_t selectedIndex = 0;
    juce::Array<juce::Component::SafePointer<juce::Button>> buttons;
    bool ignoreCallbacks = false;

    juce::RangedAudioParameter& parameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternAttachment)
};
} // namespace KEP
