#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A host transport for tests: a tempo, a position and the playing flag, moved on by each rendered
// block as a host would, from the sample count. It can also answer with no position at all.
class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    ScriptedPlayHead (double bpmToUse = 120.0, double startPpqToUse = 0.0, bool playing = true)
        : startPpq (startPpqToUse)
    {
        info.setBpm (bpmToUse);
        info.setPpqPosition (startPpq);
        info.setTimeInSamples (0);
        info.setIsPlaying (playing);
        info.setTimeSignature (TimeSignature{4, 4});
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!answers)
            return {};

        return info;
    }

    // After a block of numSamples at sampleRate.
    void advance (int numSamples, double sampleRate)
    {
        const auto samples = info.getTimeInSamples().orFallback (0) + numSamples;
        info.setTimeInSamples (samples);
        info.setPpqPosition (startPpq + static_cast<double> (samples) * info.getBpm().orFallback (0.0) /
                                            (60.0 * sampleRate));
    }

    double startPpq;
    PositionInfo info;
    bool answers = true;
};
