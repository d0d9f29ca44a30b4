#include "engine/KEPDrumAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

// Hosts construct instances on project load and when scanning: it must stay quick.
static void constructProcessor (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;

    for (auto _ : state)
    {
        auto processor = std::make_unique<KEPDrumAudioProcessor>();
        benchmark::DoNotOptimize (processor.get());
    }
}

BENCHMARK (constructProcessor)->Unit (benchmark::kMillisecond);
