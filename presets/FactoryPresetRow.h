#pragma once

#include "editor/LoadLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class KEPDrumAudioProcessor;

// One factory program in the browser: its name and a load button "L" that makes it current.
class FactoryPresetRow : public juce::Component
{
public:
    FactoryPresetRow (KEPDrumAudioProcessor& processorToUse, int row);
    ~FactoryPresetRow() override;

    void resized() override;

    // Declared before the button that uses it, so that it outlives it.
    LoadLookAndFeel loadLookAndFeel;
    juce::Label nameLabel;
    juce::TextButton loadButton;

protected:
    KEPDrumAudioProcessor* processor;

public:
    // The list row this component shows, 0-based: the program index.
    const int rowIndex;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FactoryPresetRow)
};
