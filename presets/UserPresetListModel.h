#pragma once

#include "FactoryPresetListModel.h"

// The user tab's list: the 32 slots of the user bank. Rows survive list updates, so a slot's file
// is looked up again only when its row component moves to another row.
class UserPresetListModel : public FactoryPresetListModel
{
public:
    explicit UserPresetListModel (KEPDrumAudioProcessor& processorToUse);
    ~UserPresetListModel() override;

    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height,
                           bool rowIsSelected) override;
    juce::Component* refreshComponentForRow (int rowNumber, bool isRowSelected,
                                             juce::Component* existingComponentToUpdate) override;
    juce::String getNameForRow (int rowNumber) override;

    static constexpr int numSlots = 32;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserPresetListModel)
};
