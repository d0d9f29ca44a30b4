#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// One value of the pattern store: a parameter object that no processor owns, so hosts never see
// it (its parameter index stays -1), while the editor's parameter attachments can bind to it like
// to any ranged parameter. It keeps its plain value atomically, is read and written as a
// normalised value and snaps to its range's steps.
//
// Tens of thousands of these exist per instance, so a holder keeps only what differs between
// holders: its ID (also its name), its value and its default. Ranges are shared, and text
// conversion is computed rather than stored.
class PatternValueHolder final : public juce::RangedAudioParameter
{
public:
    enum class Kind
    {
        stepValue, // 0 to 1 in hundredths: step values, Time and Skip
        mask,      // 0 to 65535
        speed,     // 1 to 10
        length     // 1 to 16
    };

    PatternValueHolder (const juce::String& idAndName, Kind kind);
    ~PatternValueHolder() override;

    // The plain value: 0 to 1 for step values, the whole number for the integer kinds.
    float get() const noexcept { return value.load(); }

    Kind getKind() const noexcept { return kind; }

    float getValue() const override;
    void setValue (float newNormalisedValue) override;
    float getDefaultValue() const override;
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;
    const juce::NormalisableRange<float>& getNormalisableRange() const override;

    // The shared range of each kind, built like the framework's own float and integer parameters.
    static const juce::NormalisableRange<float>& rangeOf (Kind kind);
    static float defaultOf (Kind kind);

private:
    const juce::NormalisableRange<float>& range;
    std::atomic<float> value;
    const Kind kind;

    bool isIntegral() const noexcept { return kind != Kind::stepValue; }
};
