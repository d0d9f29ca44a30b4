#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <type_traits>

// The interface that the sequencer and the processor's mix use to play a drum voice.
class DrumVoiceBase : public juce::ReferenceCountedObject
{
public:
    static constexpr int numParameters = 11;

    // The eleven sound parameters, in the order of the voice-parameter names.
    enum ParameterIndex
    {
        level,
        pan,
        frequencyStart,
        frequencyEnd,
        ratio,
        speed,
        wave,
        feedback,
        release1,
        release2,
        algorithm
    };

    DrumVoiceBase() = default;
    ~DrumVoiceBase() override;

    virtual void prepare (double sampleRate) = 0;

    // Starts a hit. stepValues holds the eleven normalised step values of the step that fires, in
    // parameter order, or is null for a hit without step values (a MIDI note).
    virtual void startHit (const float* stepValues) = 0;

    // Starts a hit with the step values held by eleven consecutive value holders (parameter objects,
    // or pointers of any kind to them), read once, here, through their normalised values.
    template <typename Holder> void startHit (const Holder* firstHolder)
    {
        if (firstHolder == nullptr)
        {
            startHit (static_cast<const float*> (nullptr));
            return;
        }

        std::array<float, numParameters> values{};
        for (int k = 0; k < numParameters; ++k)
            values[static_cast<size_t> (k)] = readHolder (firstHolder[k]);
        startHit (values.data());
    }

    // Renders one sample into outL and outR; called while the voice is not finished.
    virtual void renderNextSample() = 0;

    float outL = 0.0f;
    float outR = 0.0f;

    // The raw values of the voice's parameters, wired by the processor; read only when a hit starts.
    std::array<std::atomic<float>*, numParameters> parameterValues{};

    bool finished = true;

private:
    template <typename Holder> static float readHolder (const Holder& holder)
    {
        if constexpr (std::is_convertible_v<const Holder&, const juce::AudioProcessorParameter&>)
            return static_cast<const juce::AudioProcessorParameter&> (holder).getValue();
        else
            return static_cast<const juce::AudioProcessorParameter&> (*holder).getValue();
    }
};
