#include "support/MessagePump.h"
#include "support/WrapperTypeScope.h"

#include "editor/KEPDrumAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <memory>

// Opening the window on a processor that exists: the editor made, the message loop run until the
// lane box's asynchronous first selection has rebuilt the step grid, and the first full paint.
// Argument: 1 for the standalone's layout, 0 for the plug-in's.
static void openEditor (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    WrapperTypeScope wrapper (state.range (0) != 0 ? juce::AudioProcessor::wrapperType_Standalone
                                                   : juce::AudioProcessor::wrapperType_VST3);
    KEPDrumAudioProcessor processor;
    juce::Image image (juce::Image::ARGB, 1069, 802, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        std::unique_ptr<KEPDrumAudioProcessorEditor> editor (
            dynamic_cast<KEPDrumAudioProcessorEditor*> (processor.createEditor()));

        // Tells when the first rebuild has run, without changing what it does.
        bool rebuilt = false;
        editor->stepLaneBox.onChange = [&rebuilt, rebuild = editor->stepLaneBox.onChange]
        {
            rebuild();
            rebuilt = true;
        };

        if (!pumpUntil ([&rebuilt] { return rebuilt; }))
        {
            state.SkipWithError ("the first rebuild never ran");
            break;
        }

        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, false);
        }

        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (openEditor)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
// The first window of a process: each run starts the framework anew, so the typeface's glyphs
// and the text layouts are made on the way.
BENCHMARK (openEditor)
    ->Name ("openEditor/first")
    ->Arg (0)
    ->Iterations (1)
    ->Repetitions (5)
    ->Unit (benchmark::kMillisecond);
