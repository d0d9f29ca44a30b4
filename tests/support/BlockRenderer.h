#pragma once

#include "ScriptedPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// Drives any processor, our own or a hosted instance of the built plug-in, as a host does: blocks
// of a fixed size with a moving play head, every output channel kept for inspection.
// Whether every sample is exactly zero.
inline bool isSilent (const std::vector<float>& samples)
{
    for (const float s : samples)
        if (s != 0.0f)
            return false;

    return true;
}

class BlockRenderer
{
public:
    BlockRenderer (juce::AudioProcessor& processorToDrive, ScriptedPlayHead& playHeadToUse,
                   double sampleRateToUse = 48000.0, int blockSizeToUse = 512, bool prepare = true)
        : processor (processorToDrive), playHead (playHeadToUse), sampleRate (sampleRateToUse),
          blockSize (blockSizeToUse)
    {
        processor.setPlayHead (&playHead);

        if (prepare)
            processor.prepareToPlay (sampleRate, blockSize);
    }

    ~BlockRenderer() { processor.setPlayHead (nullptr); }

    // Prepares again, as a host does when its rate or block size changes between blocks: optionally
    // releasing first, then prepareToPlay; the play head keeps its position.
    void prepare (double newSampleRate, int newBlockSize, bool releaseFirst = false)
    {
        if (releaseFirst)
            processor.releaseResources();

        sampleRate = newSampleRate;
        blockSize = newBlockSize;
        processor.prepareToPlay (sampleRate, blockSize);
    }

    // Renders blocks of these sizes in turn, the MIDI going into the first.
    void renderBlocks (const std::vector<int>& lengths, const juce::MidiBuffer& firstBlockMidi = {})
    {
        auto midi = firstBlockMidi;

        for (const int length : lengths)
        {
            renderBlock (length, midi);
            midi.clear();
        }
    }

    BlockRenderer (const BlockRenderer&) = delete;
    BlockRenderer& operator= (const BlockRenderer&) = delete;

    // Renders numSamples in blocks and appends them to the kept output. The MIDI goes into the
    // first block.
    void render (int numSamples, const juce::MidiBuffer& firstBlockMidi = {})
    {
        auto midi = firstBlockMidi;

        for (int done = 0; done < numSamples;)
        {
            const int length = juce::jmin (blockSize, numSamples - done);
            renderBlock (length, midi);
            midi.clear();
            done += length;
        }
    }

    // One block of exactly this length, whatever the prepared size.
    void renderBlock (int length, juce::MidiBuffer& midi)
    {
        const int channels = juce::jmax (1, processor.getTotalNumOutputChannels());
        juce::AudioBuffer<float> buffer (channels, length);

        // Not a number wherever the processor writes nothing, when asked; silence otherwise.
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch),
                                               poisonBuffers ? std::numeric_limits<float>::quiet_NaN() : 0.0f,
                                               length);

        processor.processBlock (buffer, midi);

        if (output.size() < static_cast<size_t> (channels))
            output.resize (static_cast<size_t> (channels));

        for (int ch = 0; ch < channels; ++ch)
            output[static_cast<size_t> (ch)].insert (output[static_cast<size_t> (ch)].end(),
                                                     buffer.getReadPointer (ch),
                                                     buffer.getReadPointer (ch) + length);

        playHead.advance (length, sampleRate);
    }

    const std::vector<float>& channel (int index) const { return output.at (static_cast<size_t> (index)); }

    // The first kept sample that is not a number, infinite or subnormal, described; empty when there
    // is none. Subnormal output means the processor let denormals through.
    std::string firstBadSample() const
    {
        for (size_t ch = 0; ch < output.size(); ++ch)
            for (size_t i = 0; i < output[ch].size(); ++i)
            {
                const float s = output[ch][i];

                if (!std::isfinite (s) || std::fpclassify (s) == FP_SUBNORMAL)
                    return "channel " + std::to_string (ch) + ", sample " + std::to_string (i) + ": " +
                           std::to_string (s);
            }

        return {};
    }

    bool isSilent (int channelIndex) const { return ::isSilent (channel (channelIndex)); }

    // Sample indices where a hit starts on a channel: a sound after at least a short stretch of
    // exact silence (a finished voice gives exact zeros; a sounding one crosses zero only briefly).
    std::vector<int> onsets (int channelIndex) const
    {
        constexpr int silenceBefore = 32;
        std::vector<int> found;
        const auto& samples = channel (channelIndex);
        int silent = silenceBefore;

        for (size_t i = 0; i < samples.size(); ++i)
        {
            if (samples[i] != 0.0f)
            {
                if (silent >= silenceBefore)
                    found.push_back (static_cast<int> (i));

                silent = 0;
            }
            else
            {
                ++silent;
            }
        }

        return found;
    }

    juce::AudioProcessor& processor;
    ScriptedPlayHead& playHead;
    double sampleRate;
    int blockSize;
    std::vector<std::vector<float>> output;

    // Fill each block's buffer with NaN before processing, so that an unwritten sample shows.
    bool poisonBuffers = false;
};
