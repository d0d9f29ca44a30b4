#pragma once

#include "engine/KEPDrumAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class KEPDrumAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit KEPDrumAudioProcessorEditor (KEPDrumAudioProcessor& owner);
    ~KEPDrumAudioProcessorEditor() override = default;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KEPDrumAudioProcessorEditor)
};
