/*
 * Feeds a list box from the processor: the row count and the names are asked for anew at each
 * call, and what shows in a row is a component made by refreshComponentForRow, not painted here.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class KEPDrumAudioProcessor;

// The factory tab's list: one row per program of the processor.
class FactoryPresetListModel : public juce::ListBoxModel
{
public:
    explicit FactoryPresetListModel (KEPDrumAudioProcessor& processorToUse);
    ~FactoryPresetListModel() override;

    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height,
                           bool rowIsSelected) override;
    juce::Component* refreshComponentForRow (int rowNumber, bool isRowSelected,
                                             juce::Component* existingComponentToUpdate) override;
    juce::String getNameForRow (int rowNumber) override;

protected:
    // Protected, since UserPresetListModel builds its own rows with it. Held by reference: the
    // processor must outlive the model.
    KEPDrumAudioProcessor& processor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FactoryPresetListModel)
};
