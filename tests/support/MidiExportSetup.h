/*
 * Sets up processors for MIDI export tests and reads the resulting files back. makeExportProcessor
 * gives a prepared processor with empty live tracks, setExportTrack then fills single tracks, and
 * both write plain values through setPlainValue. readMidiFile parses a file and hands out its
 * format number.
 */
#pragma once

#include "engine/KEPDrumAudioProcessor.h"
#include "engine/ParameterLayout.h"
#include "support/ScopedTemporaryFolder.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <memory>

inline void setPlainValue (KEPDrumAudioProcessor& processor, const juce::String& id, float plain)
{
    auto* parameter = processor.getParameterState().getParameter (id);
    // A failed assertion returns from this function only, so the caller goes on with the value
    // unset.
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

// A processor whose track players point at pattern 1, with every live track mask cleared.
inline std::unique_ptr<KEPDrumAudioProcessor> makeExportProcessor()
{
    auto processor =
        std::make_unique<KEPDrumAudioProcessor> (KEPDrumAudioProcessor::StartState::layoutDefaults);
    processor->prepareToPlay (48000.0, 512);

    for (int t = 1; t <= 6; ++t)
        setPlainValue (*processor, "ACTIVE TRACK " + juce::String (t) + " MASK", 0.0f);

    return processor;
}

// Track t (0-based) with a mask, speed value and length on the live track parameters.
inline void setExportTrack (KEPDrumAudioProcessor& processor, int track, int mask, int speed, int length)
{
    const auto prefix = "ACTIVE TRACK " + juce::String (track + 1);
    setPlainValue (processor, prefix + " MASK", static_cast<float> (mask));
    setPlainValue (processor, prefix + " SPEED", static_cast<float> (speed));
    setPlainValue (processor, prefix + " LENGTH", static_cast<float> (length));
}

inline bool readMidiFile (const juce::File& file, juce::MidiFile& midi, int& format)
{
    juce::FileInputStream stream (file);
    // False adds no note-offs for unmatched note-ons. If the file does not open, midi and format
    // stay untouched.
    return stream.openedOk() && midi.readFrom (stream, false, &format);
}
