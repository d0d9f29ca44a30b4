/*
 * Times a press of the MIDI drag button from the mouse-down to the written file, with a stub in
 * place of the real drag.
 */
#include "engine/KEPDrumAudioProcessor.h"
#include "presets/MidiDragButton.h"

#include <benchmark/benchmark.h>

// A press writes the whole pattern: every step of every track set, at "x12", into a fresh folder.
static void pressToWrittenFile (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    KEPDrumAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    auto& parameters = processor.getParameterState();

    for (int t = 1; t <= 6; ++t)
    {
        const auto prefix = "ACTIVE TRACK " + juce::String (t);
        // These calls take normalised values, so 1.0 is the top of each parameter's range,
        // whatever its plain unit.
        parameters.getParameter (prefix + " MASK")->setValueNotifyingHost (1.0f);
        parameters.getParameter (prefix + " SPEED")->setValueNotifyingHost (1.0f);
        parameters.getParameter (prefix + " LENGTH")->setValueNotifyingHost (1.0f);
    }

    KEP::MidiDragButton button (processor);
    // Reports a started drag without starting one, so the timed press needs no window.
    button.dragStarter = [] (const juce::StringArray&, bool) { return true; };
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::MouseEvent press (source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &button, &button, {}, {}, {},
                                  1, false);

    for (auto _ : state)
    {
        button.mouseDown (press);
        benchmark::DoNotOptimize (button.getTempMidiFile().getSize());
    }

    // The path comes from the button, so the folder is removed while the button still exists.
    button.getTempMidiFile().getParentDirectory().deleteRecursively();
}
BENCHMARK (pressToWrittenFile)->Unit (benchmark::kMillisecond);
