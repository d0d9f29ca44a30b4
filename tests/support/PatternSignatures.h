/*
 * Captures the mask, speed and length of pattern tracks as plain integers, so that tests can
 * compare a processor's holders, its live parameters and a saved state tree with each other. Known
 * values come from crafted, and makeState turns a signature into a saved state by way of a
 * temporary processor. Holders are written and trees are stored in normalised form, so makeState
 * and ofPatternTree must use the same ranges: 0 to 65535 for masks, 1 to 10 for speeds and 1 to 16
 * for lengths.
 */
#pragma once

#include "engine/KEPDrumAudioProcessor.h"

#include <array>
#include <cmath>

// The masks, speeds and lengths of all 16 patterns of one state, and states whose every pattern
// track carries values of its own, so that a pattern or a state mixed from two sources shows.
struct PatternSignature
{
    struct Track
    {
        // These defaults are the range minimums, the same values that ofPatternTree gives for a
        // track with no stored properties.
        int mask = 0, speed = 1, length = 1;

        bool operator== (const Track& other) const
        {
            return mask == other.mask && speed == other.speed && length == other.length;
        }
    };

    // Indexed by pattern, then track, both from 0.
    std::array<std::array<Track, KEPDrumAudioProcessor::numTracks>, KEPDrumAudioProcessor::numPatterns>
        tracks{};

    bool operator== (const PatternSignature& other) const { return tracks == other.tracks; }

    // Unique for every source 1 to 3, pattern and track.
    static PatternSignature crafted (int source)
    {
        PatternSignature signature;

        // The mask alone makes an entry unique: the track sits in the lowest three bits, the
        // pattern from bit 3 and the source from bit 11, while bit 15 keeps it from being zero.
        // Speeds and lengths repeat but stay in range. Source 1, pattern 2, track 3 gives mask
        // 0x8813, speed 1 + 12 % 10 = 3 and length 1 + 14 % 16 = 15.
        for (int p = 0; p < KEPDrumAudioProcessor::numPatterns; ++p)
            for (int t = 0; t < KEPDrumAudioProcessor::numTracks; ++t)
                signature.tracks[static_cast<size_t> (p)][static_cast<size_t> (t)] = {
                    0x8000 | (source << 11) | (p << 3) | t, 1 + (source * 7 + p + t) % 10,
                    1 + (source * 5 + p * 3 + t) % 16};

        return signature;
    }

    // What the processor's holders hold now.
    static PatternSignature ofHolders (KEPDrumAudioProcessor& processor)
    {
        PatternSignature signature;

        // The holders' get values are taken as plain numbers, with no scaling, unlike the
        // normalised ones that makeState passes to setValue. Setting 0 is the speed and setting 1
        // the length.
        for (int p = 0; p < KEPDrumAudioProcessor::numPatterns; ++p)
            for (int t = 0; t < KEPDrumAudioProcessor::numTracks; ++t)
                signature.tracks[static_cast<size_t> (p)][static_cast<size_t> (t)] = {
                    static_cast<int> (processor.getTrackMaskHolder (p, t)->get()),
                    static_cast<int> (processor.getTrackSettingHolder (p, t, 0)->get()),
                    static_cast<int> (processor.getTrackSettingHolder (p, t, 1)->get())};

        return signature;
    }

    using PatternTracks = std::array<Track, KEPDrumAudioProcessor::numTracks>;

    // What one pattern of a saved state tree (or a copied pattern) holds, from its normalised values.
    static PatternTracks ofPatternTree (const juce::ValueTree& pattern)
    {
        PatternTracks tracks{};

        for (int t = 0; t < KEPDrumAudioProcessor::numTracks; ++t)
        {
            const auto track = pattern.getChildWithName ("track" + juce::String (t + 1));
            // Rounding matters, as a normalised value may come back slightly low: speed 3 is
            // stored as 2/9, and 1 + 9 * 0.2222 is just under 3, which a plain cast would cut to
            // 2. A missing track or property reads as 0 and so gives the minimum.
            const auto plain = [&] (const juce::String& name, double span, double minimum)
            { return static_cast<int> (std::lround (minimum + span * static_cast<double> (track[name]))); };
            tracks[static_cast<size_t> (t)] = {plain ("mask" + juce::String (t + 1), 65535.0, 0.0),
                                               plain ("trackspeed", 9.0, 1.0),
                                               plain ("tracklength", 15.0, 1.0)};
        }

        return tracks;
    }

    // What a saved state tree holds.
    static PatternSignature ofTree (const juce::ValueTree& state)
    {
        PatternSignature signature;
        // A missing child gives an invalid tree, which can still be queried, so a state without
        // this data reads as default tracks rather than failing.
        const auto misc = state.getChildWithName ("miscData");

        for (int p = 0; p < KEPDrumAudioProcessor::numPatterns; ++p)
            signature.tracks[static_cast<size_t> (p)] =
                ofPatternTree (misc.getChildWithName ("pattern" + juce::String (p + 1)));

        return signature;
    }

    // The live "ACTIVE TRACK" values.
    static PatternTracks live (KEPDrumAudioProcessor& processor)
    {
        PatternTracks result{};
        auto& state = processor.getParameterState();

        for (int t = 0; t < KEPDrumAudioProcessor::numTracks; ++t)
        {
            const auto id = "ACTIVE TRACK " + juce::String (t + 1);
            // Raw parameter values are already in plain units, so they need a cast but no scaling.
            result[static_cast<size_t> (t)] = {
                static_cast<int> (state.getRawParameterValue (id + " MASK")->load()),
                static_cast<int> (state.getRawParameterValue (id + " SPEED")->load()),
                static_cast<int> (state.getRawParameterValue (id + " LENGTH")->load())};
        }

        return result;
    }

    // A state with these pattern values in which `selected` is loaded (so its live values agree).
    juce::MemoryBlock makeState (int selected) const
    {
        KEPDrumAudioProcessor processor (KEPDrumAudioProcessor::StartState::layoutDefaults);

        // The holders are filled before the pattern is selected, so that a load triggered by the
        // selection finds this signature's values. Each division undoes the scaling in
        // ofPatternTree: length 16 is written as 15/15 = 1.
        for (int p = 0; p < KEPDrumAudioProcessor::numPatterns; ++p)
            for (int t = 0; t < KEPDrumAudioProcessor::numTracks; ++t)
            {
                const auto& track = tracks[static_cast<size_t> (p)][static_cast<size_t> (t)];
                processor.getTrackMaskHolder (p, t)->setValue (static_cast<float> (track.mask) / 65535.0f);
                processor.getTrackSettingHolder (p, t, 0)->setValue (static_cast<float> (track.speed - 1) /
                                                                     9.0f);
                processor.getTrackSettingHolder (p, t, 1)->setValue (static_cast<float> (track.length - 1) /
                                                                     15.0f);
            }

        auto* pattern = processor.getParameterState().getParameter ("PATTERN");
        pattern->setValueNotifyingHost (pattern->convertTo0to1 (static_cast<float> (selected)));

        // The block run below has the same 16 samples as announced here. It comes after the
        // selection and before the save, so the processor has handled audio once with the new
        // pattern chosen.
        processor.prepareToPlay (48000.0, 16);
        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 16);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }
};
