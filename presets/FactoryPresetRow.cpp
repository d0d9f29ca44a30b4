/*
 * Lays out one program's name beside a square load button and turns a click on it into a program
 * change; the list model fills in the name.
 */
#include "FactoryPresetRow.h"

#include "engine/KEPDrumAudioProcessor.h"

FactoryPresetRow::FactoryPresetRow (KEPDrumAudioProcessor& processorToUse, int row)
    : processor (&processorToUse), rowIndex (row)
{
    // Clicks beside the button select nothing: only the children take them.
    setInterceptsMouseClicks (false, true);

    loadButton.setButtonText ("L");
    loadButton.setLookAndFeel (&loadLookAndFeel);
    // The index is read at the click, but it never changes for a row. UserPresetRow replaces this
    // handler with its own.
    loadButton.onClick = [this] { processor->setCurrentProgram (rowIndex); };
    addAndMakeVisible (loadButton);

    nameLabel.setJustificationType (juce::Justification::left);
    nameLabel.setEditable (false, false);
    nameLabel.setFont (juce::Font (28.0f));
    nameLabel.setInterceptsMouseClicks (false, true);
    addAndMakeVisible (nameLabel);
}

FactoryPresetRow::~FactoryPresetRow()
{
    loadButton.setLookAndFeel (nullptr);
}

void FactoryPresetRow::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // In a row 500 wide and 34 high the button spans 441 to 475 and the label 20 to 436, so a gap
    // of 5 stays between them.
    loadButton.setBounds (w - h - 25, 0, h, h);
    nameLabel.setBounds (20, 0, w - h - 50, h);
}
