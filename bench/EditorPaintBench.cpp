#include "support/EditorRig.h"

#include <benchmark/benchmark.h>

namespace
{
// The editor, made under the wrapper and sized to the arguments' width and height, painted over
// and over into a software image as a host's window gets it.
template <typename Paint>
void paintRepeatedly (benchmark::State& state, juce::AudioProcessor::WrapperType wrapper, Paint paint)
{
    juce::ScopedJuceInitialiser_GUI juce;
    EditorRig rig (wrapper);
    const int width = static_cast<int> (state.range (0));
    const int height = static_cast<int> (state.range (1));
    rig.editor->setSize (width, height);
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        paint (*rig.editor, g);
    }
}
} // namespace

// A full repaint of the window with all its children. Arguments: width, height, and 1 for the
// standalone's layout (transport and presets button too), 0 for the plug-in's.
static void paintWholeWindow (benchmark::State& state)
{
    paintRepeatedly (state,
                     state.range (2) != 0 ? juce::AudioProcessor::wrapperType_Standalone
                                          : juce::AudioProcessor::wrapperType_VST3,
                     [] (KEPDrumAudioProcessorEditor& editor, juce::Graphics& g)
                     { editor.paintEntireComponent (g, false); });
}
BENCHMARK (paintWholeWindow)
    ->Args ({1069, 802, 0})
    ->Args ({1264, 948, 0})
    ->Args ({1706, 1279, 0})
    ->Args ({1264, 948, 1})
    ->Unit (benchmark::kMillisecond);

// The editor's own paint (background, panels, logo, numbers, captions), without its children.
static void paintEditorAlone (benchmark::State& state)
{
    paintRepeatedly (state, juce::AudioProcessor::wrapperType_VST3,
                     [] (KEPDrumAudioProcessorEditor& editor, juce::Graphics& g) { editor.paint (g); });
}
BENCHMARK (paintEditorAlone)->Args ({1264, 948})->Args ({1706, 1279})->Unit (benchmark::kMillisecond);
