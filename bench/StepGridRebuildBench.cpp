#include "support/EditorRig.h"

#include <benchmark/benchmark.h>

// The step grid rebound to a value lane: for each of the six rows 16 slider, 16 dice and 16 clear
// attachments (288 in all), then the row laid out again. Argument 0 rebuilds the same lane again
// (as a pattern switch does), 1 alternates between two lanes (as the user's lane choice does).
static void rebuildValueLane (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    EditorRig rig;
    auto& editor = *rig.editor;
    const bool alternate = state.range (0) != 0;
    int lane = KEPDrumAudioProcessorEditor::firstVoiceLaneId;

    for (auto _ : state)
    {
        editor.stepLaneBox.setSelectedId (lane, juce::dontSendNotification);
        editor.rebuildStepGrid();

        if (alternate)
            lane = lane == KEPDrumAudioProcessorEditor::firstVoiceLaneId
                       ? KEPDrumAudioProcessorEditor::firstVoiceLaneId + 1
                       : KEPDrumAudioProcessorEditor::firstVoiceLaneId;
    }

    if (!editor.showsStepValues[KEPDrumAudioProcessorEditor::numVoices - 1] ||
        editor.stepValueAttachments[KEPDrumAudioProcessorEditor::numVoices - 1]
                                   [KEPDrumAudioProcessorEditor::numSteps - 1] == nullptr)
        state.SkipWithError ("the grid shows no value lane");
}
BENCHMARK (rebuildValueLane)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
