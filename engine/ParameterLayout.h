#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// ID suffix of each voice parameter, indexed like VoiceParameterNames.
extern const std::array<const char*, 11> voiceParameterIdSuffixes;

// "VOICE" + n + suffix: no blank before the number ("VOICE1 LEVEL").
juce::String voiceParameterId (int voiceNumber, const char* suffix);

// "ACTIVE TRACK " + n + suffix ("ACTIVE TRACK 1 MASK").
juce::String trackParameterId (int trackNumber, const char* suffix);

// True when the framework runs us inside its standalone application wrapper.
bool isStandaloneWrapper();

// Every host parameter, in host order: "LOCAL BPM" (standalone only), "PATTERN", then for each
// voice n its thirteen voice parameters followed by its track's mask, length and speed.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
