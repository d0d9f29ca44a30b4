#pragma once

#include "engine/DiceSource.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace KEP
{
// A dice button: each click writes a random value into its parameter, a 0-to-1 value into a step
// value or a random step mask into a mask. The two-parameter form writes one mask into the live
// track mask and the loaded pattern's mask holder, the holder only while the check says that
// pattern is still the one in the live parameters. Several attachments may share one button.
// Message thread only; the button must outlive the attachment.
class RandomizerAttachment : public juce::Button::Listener
{
public:
    RandomizerAttachment (juce::RangedAudioParameter& parameter, juce::Button& button,
                          const juce::String& name, DiceSource& dice);
    RandomizerAttachment (juce::RangedAudioParameter& firstParameter,
                          juce::RangedAudioParameter& secondParameter, juce::Button& button,
                          const juce::String& name, DiceSource& dice, std::function<bool()> secondIsCurrent);
    ~RandomizerAttachment() override;

    void buttonClicked (juce::Button* clicked) override;

private:
    RandomizerAttachment (juce::RangedAudioParameter& firstParameter,
                          juce::RangedAudioParameter* secondParameter, juce::Button& button,
                          const juce::String& name, DiceSource& dice, std::function<bool()> secondIsCurrent);

    std::unique_ptr<juce::ParameterAttachment> attachment;
    std::unique_ptr<juce::ParameterAttachment> secondAttachment;
    bool isUnitRange = false;
    juce::Component::SafePointer<juce::Button> button;

    DiceSource& dice;
    juce::RangedAudioParameter& parameter;
    juce::RangedAudioParameter* secondParameter = nullptr;
    std::function<bool()> secondWriteAllowed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomizerAttachment)
};
} // namespace KEP
