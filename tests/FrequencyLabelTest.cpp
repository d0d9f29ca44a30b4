/*
 * Follows a label that listens to a slider, shows each new value in hertz for about a second and
 * then returns to its caption. The tests pump the message loop, since the label's timer and
 * asynchronous slider notifications depend on it.
 */
#include "editor/FrequencyLabel.h"
#include "support/DefaultLookScope.h"
#include "support/MessagePump.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

TEST (FrequencyLabel, ShowsWholeHertzOfEveryChange)
{
    KEP::FrequencyLabel label;
    EXPECT_TRUE (label.getText().isEmpty());

    juce::Slider knob;
    knob.setRange (20.0, 3001.0);
    knob.addListener (&label);

    // The value is cut down, not rounded: 149.9 shows 149. Neighbouring values differ, also from
    // the last back to the first for the second pass, so each setValue is a real change that the
    // slider reports.
    const std::pair<double, const char*> cases[] = {
        {149.9, "149 Hz"}, {150.0, "150 Hz"}, {20.0, "20 Hz"}, {2999.99, "2999 Hz"}};

    // Whether the knob reports synchronously (its attachment) or from the message loop (its own
    // default).
    for (const auto notification : {juce::sendNotificationSync, juce::sendNotificationAsync})
        for (const auto& [value, text] : cases)
        {
            knob.setValue (value, notification);
            // The init capture t = text is needed because C++17 lambdas cannot capture a
            // structured binding directly.
            EXPECT_TRUE (pumpUntil ([&label, t = text] { return label.getText() == t; }, 500)) << text;
            EXPECT_TRUE (label.isTimerRunning());
        }

    // A new caption waits for the label to return to it.
    label.setDefaultText ("Start");
    EXPECT_EQ (label.getText(), "2999 Hz");
    knob.removeListener (&label);
}

TEST (FrequencyLabel, ReturnsToItsCaptionASecondAfterTheLastChange)
{
    KEP::FrequencyLabel label;
    label.setDefaultText ("End");
    juce::Slider knob;
    knob.setRange (20.0, 3001.0);
    knob.addListener (&label);

    auto textChanges = 0;
    label.onTextChange = [&textChanges] { ++textChanges; };

    // The changes come about 300 ms apart, and each has to restart the wait. Counted from the
    // first one, the caption would return roughly 400 ms after the last, outside the 150 ms
    // tolerance.
    knob.setValue (100.0, juce::sendNotificationSync);
    pumpFor (300);
    knob.setValue (200.0, juce::sendNotificationSync);
    pumpFor (300);
    knob.setValue (300.0, juce::sendNotificationSync);
    const auto lastChange = juce::Time::getMillisecondCounterHiRes();

    ASSERT_TRUE (pumpUntil ([&label] { return label.getText() == "End"; }, 2500));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - lastChange;
    EXPECT_NEAR (elapsed, KEP::FrequencyLabel::valueShowMilliseconds, 150.0);
    EXPECT_FALSE (label.isTimerRunning());

    // Every text change notified: three values and the caption.
    EXPECT_EQ (textChanges, 4);
    knob.removeListener (&label);
}

TEST (FrequencyLabel, StartsWithTheCaptionFrequency)
{
    KEP::FrequencyLabel label;
    juce::Slider knob;
    knob.setRange (20.0, 3001.0);
    knob.addListener (&label);
    knob.setValue (440.0, juce::sendNotificationSync);
    EXPECT_EQ (label.getText(), "440 Hz");

    ASSERT_TRUE (pumpUntil ([&label] { return !label.isTimerRunning(); }, 2500));
    // No setDefaultText call was made, so this is the built-in caption.
    EXPECT_EQ (label.getText(), "Frequency");
    knob.removeListener (&label);
}

TEST (FrequencyLabel, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    KEP::FrequencyLabel label;
    label.setText ("2999 Hz", juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredTop);
    paintAtEverySize (label, {107}, {{144, 35}});
}
