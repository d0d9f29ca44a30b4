#include "KEPDrumAudioProcessorEditor.h"

KEPDrumAudioProcessorEditor::KEPDrumAudioProcessorEditor (KEPDrumAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
    setResizable (true, true);
    getConstrainer()->setFixedAspectRatio (4.0 / 3.0);
    setResizeLimits (821, 616, 1706, 1279);
    setSize (1069, 802);
}

void KEPDrumAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff9494d0));
}

void KEPDrumAudioProcessorEditor::resized() {}

// Defined here so that the engine stays free of editor code.
juce::AudioProcessorEditor* KEPDrumAudioProcessor::createEditor()
{
    return new KEPDrumAudioProcessorEditor (*this);
}
