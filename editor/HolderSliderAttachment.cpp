#include "HolderSliderAttachment.h"

KEP::HolderSliderAttachment::HolderSliderAttachment (juce::RangedAudioParameter& holder,
                                                     juce::Slider& sliderToUse)
    : slider (sliderToUse), attachment (holder, [this] (float value) { showValue (value); })
{
    // Holders are linear, so the slider's own range maps exactly as the holder does.
    const auto& range = holder.getNormalisableRange();
    slider.setNormalisableRange ({static_cast<double> (range.start), static_cast<double> (range.end),
                                  static_cast<double> (range.interval)});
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
    slider.setValue (denormalisedValue, juce::sendNotificationSync);
}
