/*
 * Serves a fixed number of slots, whatever the processor's program count, and keeps a row
 * component for as long as it stands for the same slot.
 */
#include "UserPresetListModel.h"

#include "UserPresetRow.h"

UserPresetListModel::UserPresetListModel (KEPDrumAudioProcessor& processorToUse)
    : FactoryPresetListModel (processorToUse)
{
}

UserPresetListModel::~UserPresetListModel() = default;

int UserPresetListModel::getNumRows()
{
    return numSlots;
}

void UserPresetListModel::paintListBoxItem (int, juce::Graphics&, int, int, bool) {}

juce::Component* UserPresetListModel::refreshComponentForRow (int rowNumber, bool,
                                                              juce::Component* existingComponentToUpdate)
{
    if (rowNumber < 0 || rowNumber >= numSlots)
    {
        delete existingComponentToUpdate;
        return nullptr;
    }

    // The cast turns down a plain FactoryPresetRow, which has an index too but no slot file, as
    // well as null.
    if (auto* row = dynamic_cast<UserPresetRow*> (existingComponentToUpdate);
        row != nullptr && row->rowIndex == rowNumber)
        return row;

    delete existingComponentToUpdate;
    return new UserPresetRow (processor, rowNumber);
}

juce::String UserPresetListModel::getNameForRow (int rowNumber)
{
    // Counts from 0, as the slots do: the first is "User preset 0". The row's label takes its text
    // from the slot's file instead.
    return "User preset " + juce::String (rowNumber);
}
