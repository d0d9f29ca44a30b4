#include "PatternAttachment.h"

#include "AttachmentWrites.h"

KEP::PatternAttachment::PatternAttachment (juce::RangedAudioParameter& parameterToUse,
                                           const juce::Array<juce::Button*>& givenButtons,
                                           const juce::String& name)
    : attachment (parameterToUse, [this] (float value) { parameterChanged (value); }),
      parameter (parameterToUse)
{
    buttons = attachButtonRow (givenButtons, *this, name);
    attachment.sendInitialUpdate();
}

KEP::PatternAttachment::~PatternAttachment()
{
    detachButtonRow (buttons, *this);
}

void KEP::PatternAttachment::parameterChanged (float value)
{
    selectedIndex = static_cast<std::uint16_t> (static_cast<std::int64_t> (value) & 0xffff);
    showOnButtonRow (buttons, ignoreCallbacks, [this] (int i) { return i == selectedIndex; });
}

void KEP::PatternAttachment::buttonClicked (juce::Button* clicked)
{
    const auto i = positionInButtonRow (buttons, clicked);

    // The radio group turns the previous button off with a click message of its own; only the
    // button that a click turned on selects its pattern.
    if (!ignoreCallbacks && i >= 0 && clicked->getToggleState())
        writeClickValue (attachment, parameter, static_cast<float> (i));
}
