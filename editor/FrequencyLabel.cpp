/*
 * Swaps a label between a knob's value and its caption, with a timer to switch back.
 */
#include "FrequencyLabel.h"

namespace KEP
{
void FrequencyLabel::setDefaultText (const juce::String& text)
{
    defaultText = text;
}

void FrequencyLabel::timerCallback()
{
    // Timers repeat until stopped.
    stopTimer();
    setText (defaultText, juce::sendNotification);
}

void FrequencyLabel::sliderValueChanged (juce::Slider* slider)
{
    const auto hertz = static_cast<int> (slider->getValue());
    setText (juce::String (hertz) + " Hz", juce::sendNotification);
    // Restarts a running countdown, so the caption waits until the knob rests.
    startTimer (valueShowMilliseconds);
}

void FrequencyLabel::sliderDragStarted (juce::Slider*) {}

void FrequencyLabel::sliderDragEnded (juce::Slider*) {}
} // namespace KEP
