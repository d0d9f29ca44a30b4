// libFuzzer target: whatever bytes a host or a preset file hands to setStateInformation, the
// plug-in must not crash, hang or read out of bounds, and must keep producing finite audio.
#include "engine/KEPDrumAudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
constexpr int blockSize = 256;

struct Harness
{
    Harness()
    {
        // No inputs and 14 outputs, the channel count and block size that buffer is built with, so
        // processBlock gets the layout it was prepared for.
        processor.setPlayConfigDetails (0, 14, 48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
    }

    // Declared first because members are constructed in this order: JUCE is initialised before the
    // processor exists.
    juce::ScopedJuceInitialiser_GUI juce;
    KEPDrumAudioProcessor processor;
    juce::AudioBuffer<float> buffer { 14, blockSize };
    juce::MidiBuffer midi;
};

// Made once and shared by all inputs, so a failure may depend on state that earlier inputs left
// behind.
Harness* harness = nullptr;

void writeSeed (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& bytes)
{
    folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
}

// Seeds: every program's state, plus cut and flipped copies of each.
void writeSeeds (const juce::File& folder)
{
    folder.createDirectory();
    auto& p = harness->processor;

    for (int program = 0; program < p.getNumPrograms(); ++program)
    {
        p.setCurrentProgram (program);
        juce::MemoryBlock state;
        p.getStateInformation (state);
        const auto stem = "program" + juce::String (program);
        writeSeed (folder, stem, state);
        writeSeed (folder, stem + "_half", juce::MemoryBlock (state.getData(), state.getSize() / 2));

        auto flipped = state;
        // Changes bytes 7, 104, 201 and so on; XOR with a non-zero mask alters each one, and the
        // size stays the same.
        for (size_t i = 7; i < flipped.getSize(); i += 97)
            flipped[i] = static_cast<char> (flipped[i] ^ 0x5a);
        writeSeed (folder, stem + "_flipped", flipped);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    harness = new Harness();

    // Seeds are written only on request, before the first input runs.
    if (const char* seeds = std::getenv ("TUVAK_SEED_DIR"))
        writeSeeds (juce::File (seeds));

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = harness->processor;
    p.setStateInformation (data, static_cast<int> (size));

    // The second block runs on whatever voices and playback state the first one left.
    for (int block = 0; block < 2; ++block)
    {
        harness->buffer.clear();
        p.processBlock (harness->buffer, harness->midi);

        // NaN or infinity raises no signal by itself, so abort turns it into a crash that
        // libFuzzer reports.
        for (int channel = 0; channel < harness->buffer.getNumChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (harness->buffer.getSample (channel, i)))
                    std::abort();
    }

    // Saving right after the restore also exercises serialisation of whatever the input left in
    // the processor.
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    return 0;
}
