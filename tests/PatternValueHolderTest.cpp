/*
 * Tests the holder for stored pattern values, which acts as a parameter but belongs to no
 * processor. Its kind, given at construction, fixes the range, default and step size. Values come
 * in normalised, are snapped to a step and can be read back either plain or normalised. The last
 * test follows a value out to listeners and to an editor attachment, and shows which setters
 * notify.
 */
#include "engine/PatternValueHolder.h"

#include <gtest/gtest.h>

namespace
{
using Kind = PatternValueHolder::Kind;

struct KindCase
{
    Kind kind;
    float min, max, plainDefault, normalisedDefault;
    int numSteps;
};

// Keeps the last notification and the number of calls. The starting values, 0 and -1.0, differ
// from the index and value the test expects, so a callback that never came cannot look right.
class CountingListener : public juce::AudioProcessorParameter::Listener
{
public:
    void parameterValueChanged (int index, float value) override
    {
        ++calls;
        lastIndex = index;
        lastValue = value;
    }

    // The interface requires this method, but gestures are not measured here.
    void parameterGestureChanged (int, bool) override {}

    int calls = 0, lastIndex = 0;
    float lastValue = -1.0f;
};
} // namespace

TEST (PatternValueHolder, RangesDefaultsAndSteps)
{
    // The number of steps counts both ends: a step value moves in hundredths from 0 to 1, which
    // gives 101, and a mask takes each whole number in 0..65535, which gives 65536.
    const KindCase cases[] = {
        {Kind::stepValue, 0.0f, 1.0f, 0.0f, 0.0f, 101},
        {Kind::mask, 0.0f, 65535.0f, 0.0f, 0.0f, 65536},
        {Kind::speed, 1.0f, 10.0f, 7.0f, 6.0f / 9.0f, 10},
        {Kind::length, 1.0f, 16.0f, 8.0f, 7.0f / 15.0f, 16},
    };

    for (const auto& c : cases)
    {
        // The same ID serves all four kinds, which shows that the range follows the kind argument
        // and not the text of the ID.
        PatternValueHolder holder ("P1T1mask", c.kind);
        const auto& range = holder.getNormalisableRange();
        EXPECT_EQ (range.start, c.min);
        EXPECT_EQ (range.end, c.max);
        EXPECT_EQ (holder.get(), c.plainDefault);
        EXPECT_FLOAT_EQ (holder.getValue(), c.normalisedDefault);
        EXPECT_FLOAT_EQ (holder.getDefaultValue(), c.normalisedDefault);
        EXPECT_EQ (holder.getNumSteps(), c.numSteps);
    }
}

TEST (PatternValueHolder, IsAParameterThatNoHostSees)
{
    PatternValueHolder holder ("P1T1S1M0", Kind::stepValue);

    // A parameter gets its index when it is added to a processor; a holder never is, so it keeps
    // -1.
    EXPECT_EQ (holder.getParameterIndex(), -1);
    EXPECT_EQ (holder.getParameterID(), "P1T1S1M0");
    EXPECT_EQ (holder.getName (100), "P1T1S1M0");
    EXPECT_EQ (holder.getVersionHint(), 1);
    EXPECT_EQ (holder.getLabel(), "");
    EXPECT_TRUE (holder.isAutomatable());
}

TEST (PatternValueHolder, SnapsNormalisedValuesToItsSteps)
{
    struct Case
    {
        Kind kind;
        float normalised, plain, normalisedBack;
    };

    // Input outside 0..1 is clamped first, so 1.7 reads as 1. The last column shows that the
    // snapped value is what is kept: speed 0.5 is plain 1 + 0.5 * 9 = 5.5, becomes 6 and reads
    // back as 5/9.
    const Case cases[] = {
        {Kind::stepValue, 0.123f, 0.12f, 0.12f},
        {Kind::stepValue, 0.5f, 0.5f, 0.5f},
        {Kind::stepValue, 1.7f, 1.0f, 1.0f},
        {Kind::stepValue, -0.2f, 0.0f, 0.0f},
        {Kind::mask, 1.0f, 65535.0f, 1.0f},
        {Kind::mask, 5.0f / 65535.0f, 5.0f, 5.0f / 65535.0f},
        {Kind::speed, 4.0f / 9.0f, 5.0f, 4.0f / 9.0f},
        {Kind::speed, 0.5f, 6.0f, 5.0f / 9.0f}, // 5.5 rounds to 6
        {Kind::length, 7.0f / 15.0f, 8.0f, 7.0f / 15.0f},
        {Kind::length, 0.0f, 1.0f, 0.0f},
    };

    for (const auto& c : cases)
    {
        PatternValueHolder holder ("P1T1S", c.kind);
        holder.setValue (c.normalised);
        EXPECT_FLOAT_EQ (holder.get(), c.plain) << c.normalised;
        EXPECT_FLOAT_EQ (holder.getValue(), c.normalisedBack) << c.normalised;
    }
}

TEST (PatternValueHolder, ValuesThatAreNotNumbersReadAsTheMinimum)
{
    // Clamping alone would not do this: plus infinity would end at the maximum, 10, yet it too
    // must read as 1.
    for (const auto bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()})
    {
        PatternValueHolder holder ("P1T1speed", Kind::speed);
        holder.setValue (bad);
        EXPECT_EQ (holder.get(), 1.0f);
        EXPECT_EQ (holder.getValue(), 0.0f);
    }
}

TEST (PatternValueHolder, TextConversion)
{
    PatternValueHolder step ("P1T1S1M0", Kind::stepValue);
    PatternValueHolder mask ("P1T1mask", Kind::mask);

    EXPECT_EQ (step.getText (0.25f, 0), "0.25");
    EXPECT_EQ (mask.getText (1.0f, 0), "65535");
    // The second argument limits the length of the text, and 0 means no limit: with 3, "65535" is
    // cut to "655", not rounded.
    EXPECT_EQ (mask.getText (1.0f, 3), "655");
    EXPECT_FLOAT_EQ (step.getValueForText ("0.75"), 0.75f);
    EXPECT_FLOAT_EQ (mask.getValueForText ("65535"), 1.0f);
}

TEST (PatternValueHolder, TellsItsListenersAndItsAttachments)
{
    PatternValueHolder holder ("P1T1S1M3", Kind::stepValue);
    CountingListener listener;
    holder.addListener (&listener);

    holder.setValue (0.3f);
    EXPECT_EQ (listener.calls, 0) << "a plain set tells nobody";

    // Unlike the plain set above, this one calls listeners, and does so before it returns.
    holder.setValueNotifyingHost (0.4f);
    EXPECT_EQ (listener.calls, 1);
    EXPECT_EQ (listener.lastIndex, -1);
    EXPECT_FLOAT_EQ (listener.lastValue, 0.4f);
    // The listener is a local object, so it is taken off before the holder goes on to notify
    // others.
    holder.removeListener (&listener);

    // The editor's attachments bind to holders like to host parameters.
    float seen = -1.0f;
    juce::ParameterAttachment attachment (holder, [&seen] (float plain) { seen = plain; });
    // Creating the attachment does not report the current value; this call does. The callback gets
    // the plain value, not the normalised one.
    attachment.sendInitialUpdate();
    EXPECT_FLOAT_EQ (seen, 0.4f);

    // The attachment takes a plain value and converts it itself; for this kind plain and
    // normalised are the same number.
    attachment.setValueAsPartOfGesture (0.8f);
    EXPECT_FLOAT_EQ (holder.get(), 0.8f);

    holder.setValueNotifyingHost (0.1f); // on the message thread the attachment hears at once
    EXPECT_FLOAT_EQ (seen, 0.1f);
}
