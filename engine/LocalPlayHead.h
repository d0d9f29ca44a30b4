#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The transport that stands in for the host's under the standalone wrapper. Only the audio thread
// touches it (prepareToPlay and processBlock), so its fields are plain.
class LocalPlayHead : public juce::AudioPlayHead
{
public:
    LocalPlayHead();
    ~LocalPlayHead() override;

    juce::Optional<PositionInfo> getPosition() const override;

    // A rate of 0 (or one that is not a finite positive number) keeps the previous one.
    void setSampleRate (double newSampleRate) noexcept;

    // A tempo that is not a finite positive number is ignored, so the position stays finite.
    void setTempo (double bpm) noexcept;

    void togglePlaying() noexcept;
    void start() noexcept;
    void stopAndRewind() noexcept;

    // While playing: moves on by the block and recomputes the position from the sample count at
    // the current tempo, so a tempo change moves the whole position.
    void advance (int numSamples) noexcept;

    bool isPlaying() const noexcept { return position.getIsPlaying(); }

    double sampleRate = 48000.0;
    PositionInfo position;
};
