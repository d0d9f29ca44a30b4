#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// The eleven sound parameters of a voice, in the order used for step values, voice wiring,
// saved step properties and the editor's step lanes. Readers map by this index, never by the
// host parameter order (which puts Speed after Release 2).
extern const std::array<juce::String, 11> VoiceParameterNames;

// Track speed labels for speed values 1 to 10 (entry s - 1).
extern const juce::StringArray TrackSpeedNames;

// Steps per four quarter notes for speed values 1 to 10 (entry s - 1).
constexpr std::array<int32_t, 10> SpeedDivisions{2, 3, 4, 6, 8, 12, 16, 24, 32, 48};

// Standalone transport button texts; the transport look draws its glyph by them.
extern const juce::String PlayButtonText;
extern const juce::String StopButtonText;
