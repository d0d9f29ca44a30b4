/*
 * Keeps a running sample count, from which advance derives the quarter-note position that
 * getPosition hands out as a copy together with tempo and playing state.
 */
#include "LocalPlayHead.h"

#include <cmath>

LocalPlayHead::LocalPlayHead()
{
    position.setTimeInSamples (0);
    position.setPpqPosition (0.0);
    position.setBpm (120.0);
    position.setTimeSignature (TimeSignature{4, 4});
    position.setIsPlaying (false);
    position.setIsRecording (false);
}

LocalPlayHead::~LocalPlayHead() = default;

juce::Optional<juce::AudioPlayHead::PositionInfo> LocalPlayHead::getPosition() const
{
    return position;
}

void LocalPlayHead::setSampleRate (double newSampleRate) noexcept
{
    if (std::isfinite (newSampleRate) && newSampleRate > 0.0)
        sampleRate = newSampleRate;
}

void LocalPlayHead::setTempo (double bpm) noexcept
{
    // The quarter-note position keeps its old value until the next advance while playing.
    if (std::isfinite (bpm) && bpm > 0.0)
        position.setBpm (bpm);
}

void LocalPlayHead::togglePlaying() noexcept
{
    position.setIsPlaying (!position.getIsPlaying());
}

void LocalPlayHead::start() noexcept
{
    position.setIsPlaying (true);
}

void LocalPlayHead::stopAndRewind() noexcept
{
    position.setIsPlaying (false);
    // Both go to zero together: a leftover sample count would bring the old position back at the
    // next advance.
    position.setTimeInSamples (0);
    position.setPpqPosition (0.0);
}

void LocalPlayHead::advance (int numSamples) noexcept
{
    if (!position.getIsPlaying())
        return;

    const auto samples = position.getTimeInSamples().orFallback (0) + numSamples;
    position.setTimeInSamples (samples);
    // At 120 BPM and 48000 Hz, 24000 samples give 24000 * 120 / (60 * 48000) = 1.0 quarter note.
    position.setPpqPosition (static_cast<double> (samples) * position.getBpm().orFallback (120.0) /
                             (60.0 * sampleRate));
}
