/*
 * Keeps a slider and a holder in step in both directions. The holder's changes arrive in showValue
 * and move the slider; the slider's moves arrive in sliderValueChanged and go to the holder,
 * unless ignoreCallbacks says that showValue caused them.
 */
#include "HolderSliderAttachment.h"

KEP::HolderSliderAttachment::HolderSliderAttachment (juce::RangedAudioParameter& holder,
                                                     juce::Slider& sliderToUse)
    : slider (sliderToUse), attachment (holder, [this] (float value) { showValue (value); })
{
    // As the framework's slider attachment: texts and double-click reset by the holder.
    slider.valueFromTextFunction = [&holder] (const juce::String& text)
    { return static_cast<double> (holder.convertFrom0to1 (holder.getValueForText (text))); };
    // Both text functions stay on the slider after this attachment is gone, so the holder must
    // outlive their use.
    slider.textFromValueFunction = [&holder] (double value)
    { return holder.getText (holder.convertTo0to1 (static_cast<float> (value)), 0); };
    slider.setDoubleClickReturnValue (true, holder.convertFrom0to1 (holder.getDefaultValue()));

    // Holders are linear, so the slider's own range maps exactly as the holder does.
    const auto& range = holder.getNormalisableRange();
    slider.setNormalisableRange ({static_cast<double> (range.start), static_cast<double> (range.end),
                                  static_cast<double> (range.interval)});
    // Comes after the range is set, as the slider would clamp the value to its old limits.
    attachment.sendInitialUpdate();
    slider.addListener (this);
}

KEP::HolderSliderAttachment::~HolderSliderAttachment()
{
    slider.removeListener (this);
}

void KEP::HolderSliderAttachment::sliderValueChanged (juce::Slider*)
{
    if (!ignoreCallbacks)
        attachment.setValueAsPartOfGesture (static_cast<float> (slider.getValue()));
}

void KEP::HolderSliderAttachment::showValue (float denormalisedValue)
{
    const juce::ScopedValueSetter<bool> ignoring (ignoreCallbacks, true);
    // Synchronous, so that listeners run while the flag is up; a later callback would write the
    // value back.
    slider.setValue (denormalisedValue, juce::sendNotificationSync);
}
