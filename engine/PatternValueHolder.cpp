#include "PatternValueHolder.h"

#include <cmath>

namespace
{
// The framework's (min, max, default) float parameter: linear, an interval of 0.01.
juce::NormalisableRange<float> makeStepValueRange()
{
    return {0.0f, 1.0f, 0.01f};
}

// The framework's integer parameter range: linear, snapping to whole numbers.
juce::NormalisableRange<float> makeIntegerRange (int min, int max)
{
    juce::NormalisableRange<float> range{
        static_cast<float> (min), static_cast<float> (max),
        [] (float start, float end, float v) { return juce::jlimit (start, end, v * (end - start) + start); },
        [] (float start, float end, float v)
        { return juce::jlimit (0.0f, 1.0f, (v - start) / (end - start)); },
        [] (float start, float end, float v)
        { return static_cast<float> (juce::roundToInt (juce::jlimit (start, end, v))); }};
    range.interval = 1.0f;
    return range;
}
} // namespace

const juce::NormalisableRange<float>& PatternValueHolder::rangeOf (Kind kind)
{
    static const auto stepValue = makeStepValueRange();
    static const auto mask = makeIntegerRange (0, 65535);
    static const auto speed = makeIntegerRange (1, 10);
    static const auto length = makeIntegerRange (1, 16);

    switch (kind)
    {
    case Kind::mask:
        return mask;
    case Kind::speed:
        return speed;
    case Kind::length:
        return length;
    case Kind::stepValue:
        break;
    }

    return stepValue;
}

float PatternValueHolder::defaultOf (Kind kind)
{
    switch (kind)
    {
    case Kind::speed:
        return 7.0f;
    case Kind::length:
        return 8.0f;
    case Kind::stepValue:
    case Kind::mask:
        break;
    }

    return 0.0f;
}

PatternValueHolder::PatternValueHolder (const juce::String& idAndName, Kind holderKind)
    : juce::RangedAudioParameter (juce::ParameterID{idAndName, 1}, idAndName), range (rangeOf (holderKind)),
      value (defaultOf (holderKind)), kind (holderKind)
{
}

PatternValueHolder::~PatternValueHolder() = default;

float PatternValueHolder::getValue() const
{
    // The stored value is already snapped, so only the mapping is needed; for step values this
    // gives the value itself.
    return range.convertTo0to1 (get());
}

void PatternValueHolder::setValue (float newNormalisedValue)
{
    // A value that is not a number reads as the range's minimum, like an absent one.
    if (!std::isfinite (newNormalisedValue))
        newNormalisedValue = 0.0f;

    value.store (convertFrom0to1 (newNormalisedValue));
}

float PatternValueHolder::getDefaultValue() const
{
    return convertTo0to1 (defaultOf (kind));
}

juce::String PatternValueHolder::getText (float normalisedValue, int maximumLength) const
{
    const auto plain = convertFrom0to1 (normalisedValue);
    const auto text = isIntegral() ? juce::String (static_cast<int> (plain)) : juce::String (plain, 2);
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

float PatternValueHolder::getValueForText (const juce::String& text) const
{
    return convertTo0to1 (isIntegral() ? static_cast<float> (text.getIntValue()) : text.getFloatValue());
}

const juce::NormalisableRange<float>& PatternValueHolder::getNormalisableRange() const
{
    return range;
}
