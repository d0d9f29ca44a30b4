#include "engine/KEPDrumAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

// Hosts construct instances on project load and when scanning: it must stay quick and small.
static void constructProcessor (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    double heapBytes = 0.0;

    for (auto _ : state)
    {
        const auto before = mallinfo2().uordblks;
        auto processor = std::make_unique<KEPDrumAudioProcessor>();
        heapBytes = static_cast<double> (mallinfo2().uordblks - before);
        benchmark::DoNotOptimize (processor.get());
    }

    // What one live instance holds on the heap.
    state.counters["MB"] = heapBytes / (1024.0 * 1024.0);
}

BENCHMARK (constructProcessor)->Unit (benchmark::kMillisecond);
