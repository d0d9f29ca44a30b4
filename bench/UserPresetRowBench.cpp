#include "FullProcessor.h"

#include "presets/UserPresetRow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
// The slots go into a home of the benchmark's own.
struct ScopedHome
{
    ScopedHome()
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedHome() { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("TuvakBench-" + juce::Uuid().toString());
};
} // namespace

// "S" with a full state: the blob, the hidden sibling and the replace.
static void saveFullState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ScopedHome home;
    auto processor = makeFullProcessor();
    UserPresetRow row (*processor, 0);

    for (auto _ : state)
        row.saveUserPreset();

    state.counters["bytes"] = static_cast<double> (row.userPresetFile.getSize());
}
BENCHMARK (saveFullState)->Unit (benchmark::kMillisecond);

// "L" of a full state.
static void loadFullState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ScopedHome home;
    auto processor = makeFullProcessor();
    UserPresetRow row (*processor, 0);
    row.saveUserPreset();

    for (auto _ : state)
        row.loadUserPreset();
}
BENCHMARK (loadFullState)->Unit (benchmark::kMillisecond);
