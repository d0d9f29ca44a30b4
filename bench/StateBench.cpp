#include "engine/KEPDrumAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Every holder set to a value of its own, so that a save writes and a restore reads a full state.
std::unique_ptr<KEPDrumAudioProcessor> makeFullProcessor()
{
    auto processor = std::make_unique<KEPDrumAudioProcessor>();

    for (int p = 0; p < 16; ++p)
        for (int t = 0; t < 6; ++t)
        {
            processor->getTrackMaskHolder (p, t)->setValue (static_cast<float> (p * 6 + t) / 95.0f);

            for (int s = 0; s < 16; ++s)
            {
                processor->getStepTimeHolder (p, t, s)->setValue (static_cast<float> (s) / 16.0f);
                processor->getStepSkipHolder (p, t, s)->setValue (static_cast<float> (t) / 6.0f);

                for (int k = 0; k < 11; ++k)
                    processor->getStepValueHolder (p, t, s, k)
                        ->setValue (static_cast<float> ((p + s + k) % 100) / 100.0f);
            }
        }

    return processor;
}
} // namespace

// Hosts save on every project save and autosave, and restore on load and undo.
static void getState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto processor = makeFullProcessor();
    juce::MemoryBlock block;

    for (auto _ : state)
    {
        processor->getStateInformation (block);
        benchmark::DoNotOptimize (block.getData());
    }

    state.counters["kB"] = static_cast<double> (block.getSize()) / 1024.0;
}

static void setState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto processor = makeFullProcessor();
    juce::MemoryBlock block;
    processor->getStateInformation (block);

    for (auto _ : state)
        processor->setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

BENCHMARK (getState)->Unit (benchmark::kMillisecond);
BENCHMARK (setState)->Unit (benchmark::kMillisecond);
