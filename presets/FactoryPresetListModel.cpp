#include "FactoryPresetListModel.h"

#include "FactoryPresetRow.h"

#include "engine/KEPDrumAudioProcessor.h"

FactoryPresetListModel::FactoryPresetListModel (KEPDrumAudioProcessor& processorToUse)
    : processor (processorToUse)
{
}

FactoryPresetListModel::~FactoryPresetListModel() = default;

int FactoryPresetListModel::getNumRows()
{
    return processor.getNumPrograms();
}

// Rows are components of their own; a selected row looks like any other.
void FactoryPresetListModel::paintListBoxItem (int, juce::Graphics&, int, int, bool) {}

juce::Component* FactoryPresetListModel::refreshComponentForRow (int rowNumber, bool,
                                                                 juce::Component* existingComponentToUpdate)
{
    // The list hands over what it held; every refresh builds the row anew.
    delete existingComponentToUpdate;

    // The list also asks for rows past the last when its area reaches beyond them.
    if (rowNumber < 0 || rowNumber >= getNumRows())
        return nullptr;

    auto* row = new FactoryPresetRow (processor, rowNumber);
    row->nameLabel.setText (getNameForRow (rowNumber), juce::dontSendNotification);
    return row;
}

juce::String FactoryPresetListModel::getNameForRow (int rowNumber)
{
    return processor.getProgramName (rowNumber);
}
