#include "engine/KEPDrumAudioProcessor.h"

#include <benchmark/benchmark.h>

// A program change restores a whole factory stream on the message thread; hosts also save the
// state after it. Both walk some 20,000 properties, so both are watched.
static void changeProgram (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    KEPDrumAudioProcessor processor;
    int program = 0;

    for (auto _ : state)
    {
        processor.setCurrentProgram (program);
        program = (program + 1) % processor.getNumPrograms();
    }
}

static void saveStateAfterProgramChange (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    KEPDrumAudioProcessor processor;
    processor.setCurrentProgram (13);
    juce::MemoryBlock blob;

    for (auto _ : state)
    {
        processor.getStateInformation (blob);
        benchmark::DoNotOptimize (blob.getData());
    }

    state.counters["bytes"] = static_cast<double> (blob.getSize());
}

BENCHMARK (changeProgram)->Unit (benchmark::kMillisecond);
BENCHMARK (saveStateAfterProgramChange)->Unit (benchmark::kMillisecond);
