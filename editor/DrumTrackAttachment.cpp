#include "DrumTrackAttachment.h"

#include "AttachmentWrites.h"

KEP::DrumTrackAttachment::DrumTrackAttachment (juce::RangedAudioParameter& parameterToUse,
                                               const juce::Array<juce::Button*>& givenButtons,
                                               const juce::String& name)
    : attachment (parameterToUse, [this] (float value) { parameterChanged (value); }),
      parameter (parameterToUse)
{
    buttons = attachButtonRow (givenButtons, *this, name);
    attachment.sendInitialUpdate();
}

KEP::DrumTrackAttachment::~DrumTrackAttachment()
{
    detachButtonRow (buttons, *this);
}

void KEP::DrumTrackAttachment::parameterChanged (float value)
{
    mask = static_cast<std::uint16_t> (static_cast<std::int64_t> (value) & 0xffff);
    showOnButtonRow (buttons, ignoreCallbacks, [this] (int i) { return ((mask >> i) & 1) != 0; });
}

void KEP::DrumTrackAttachment::buttonClicked (juce::Button* clicked)
{
    const auto i = positionInButtonRow (buttons, clicked);

    if (ignoreCallbacks || i < 0)
        return;

    // The base is the parameter as it is now: a pattern switch on the audio thread may have set a
    // new mask that the buttons do not show yet, and flipping one bit of the old one would lose the
    // other fifteen steps of the new pattern.
    const auto current = static_cast<std::uint32_t> (currentValueOf (parameter)) & 0xffffu;
    writeClickValue (attachment, parameter, static_cast<float> (current ^ (1u << i)));
}
