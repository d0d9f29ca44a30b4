#include "EditorLooks.h"

#include "editor/EditLookAndFeel.h"
#include "editor/EmbeddedTypeface.h"
#include "editor/HeaderLookAndFeel.h"
#include "editor/LoadLookAndFeel.h"
#include "editor/SaveLookAndFeel.h"

#include <benchmark/benchmark.h>

namespace
{
// The looks an open editor holds: its own seven, the browser's tabs and one row of each kind.
struct AllLooks
{
    EditorLooks editor;
    HeaderLookAndFeel header;
    SaveLookAndFeel save;
    LoadLookAndFeel load;
    EditLookAndFeel edit;
};

// Opening the view again: the typeface is parsed already, each look sets its colours and the
// icon looks parse their icons.
void constructEditorLooks (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    AllLooks first;

    for (auto _ : state)
    {
        AllLooks looks;
        benchmark::DoNotOptimize (&looks);
    }
}

// The first view of a process, which parses the embedded typeface as well.
void constructEditorLooksFirstTime (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;

    for (auto _ : state)
    {
        state.PauseTiming();
        EmbeddedTypeface::deleteInstance();
        state.ResumeTiming();

        AllLooks looks;
        benchmark::DoNotOptimize (&looks);
    }
}
} // namespace

BENCHMARK (constructEditorLooks)->Unit (benchmark::kMicrosecond);
BENCHMARK (constructEditorLooksFirstTime)->Unit (benchmark::kMicrosecond);
