/*
 * Checks that the plug-in writes its whole output itself: the buffer is filled with NaN before a
 * block, so a sample left alone, or computed as NaN or infinity, fails the finite test. The
 * instance is driven directly, prepared first and released at the end.
 */
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (PluginProcessing, WritesEveryOutputSampleOfEveryBlock)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    auto instance = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (instance, nullptr);

    instance->prepareToPlay (sampleRate, blockSize);
    const int channels = instance->getTotalNumOutputChannels();
    // Seven stereo outputs side by side.
    ASSERT_EQ (channels, 14);

    juce::AudioBuffer<float> buffer (channels, blockSize);

    // A note on every channel the instrument listens to, then blocks without any.
    for (int block = 0; block < 8; ++block)
    {
        // NaN wherever the plug-in writes nothing.
        for (int channel = 0; channel < channels; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel),
                                               std::numeric_limits<float>::quiet_NaN(), blockSize);

        // New for each block, so the notes of block 0 are not sent twice.
        juce::MidiBuffer midi;

        // The notes land at samples 16, 32 and so on to 96, inside the block rather than at its
        // start.
        if (block == 0)
            for (int midiChannel = 1; midiChannel <= 6; ++midiChannel)
                midi.addEvent (juce::MidiMessage::noteOn (midiChannel, 60, static_cast<juce::uint8> (100)),
                               midiChannel * 16);

        instance->processBlock (buffer, midi);

        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)))
                    << "block " << block << ", channel " << channel << ", sample " << i;
    }

    instance->releaseResources();
}
