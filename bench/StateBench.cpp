/*
 * Times saving the processor's state to a memory block and restoring it from one, each on a
 * processor that makeFullProcessor has filled.
 */
#include "FullProcessor.h"

#include "engine/KEPDrumAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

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
    // Saved once, outside the timed loop, so that the loop measures restores alone; each pass
    // reads the same blob into a processor that already holds those values.
    processor->getStateInformation (block);

    for (auto _ : state)
        processor->setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

BENCHMARK (getState)->Unit (benchmark::kMillisecond);
BENCHMARK (setState)->Unit (benchmark::kMillisecond);
