#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Single-precision e, as the frequency ranges use it.
constexpr float logRangeE = 2.7182817f;

// Exponential proportion-to-value mapping with its logarithmic inverse. The offset and span are
// natural logarithms whatever the base; only the power and its inverse use the base.
juce::NormalisableRange<float> makeLogRange (float min, float max, float base);
