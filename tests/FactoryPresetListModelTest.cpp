/*
 * Ties the factory preset list to the processor's programs: the model builds one row component per
 * program, and a row's load button makes its program current. Rows run from 0 to 26, and a request
 * beyond them must yield no component.
 */
#include "presets/FactoryPresetListModel.h"
#include "presets/FactoryPresetRow.h"

#include "engine/KEPDrumAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ProcessorValues.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST (FactoryPresetListModel, ListsThePrograms)
{
    KEPDrumAudioProcessor processor;
    FactoryPresetListModel model (processor);
    ASSERT_EQ (model.getNumRows(), 27);

    for (const auto& [row, name] :
         {std::pair{0, "1 Taiko"}, std::pair{13, "VA808"}, std::pair{26, "Vroom Vroom"}})
    {
        // The caller owns the returned component, so the unique_ptr deletes it.
        std::unique_ptr<juce::Component> component (model.refreshComponentForRow (row, false, nullptr));
        auto* presetRow = dynamic_cast<FactoryPresetRow*> (component.get());
        ASSERT_NE (presetRow, nullptr) << row;
        EXPECT_EQ (presetRow->nameLabel.getText(), name);
        EXPECT_EQ (presetRow->rowIndex, row);
    }

    EXPECT_EQ (model.refreshComponentForRow (27, false, nullptr), nullptr);
    // What the list hands over is the model's to delete, also past the last row.
    EXPECT_EQ (model.refreshComponentForRow (27, false, new FactoryPresetRow (processor, 3)), nullptr);
}

TEST (FactoryPresetListModel, LoadButtonMakesItsProgramCurrent)
{
    KEPDrumAudioProcessor fresh;

    KEPDrumAudioProcessor processor;
    // Starts away from program 13, so the click has something to change. The final comparison also
    // requires program 13 to equal a new processor's values.
    processor.setCurrentProgram (0);
    FactoryPresetRow row (processor, 13);
    row.setBounds (0, 0, 502, 34);
    EXPECT_EQ (row.loadButton.getBounds(), juce::Rectangle<int> (443, 0, 34, 34));
    EXPECT_EQ (row.nameLabel.getBounds(), juce::Rectangle<int> (20, 0, 418, 34));

    // triggerClick only posts a message, so the loop must be pumped before the program changes.
    row.loadButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return processor.getCurrentProgram() == 13; }));

    expectSameValues (everyValue (processor), everyValue (fresh));
}

TEST (FactoryPresetListModel, ATallListBuildsNoRowPastTheLast)
{
    KEPDrumAudioProcessor processor;
    FactoryPresetListModel model (processor);
    juce::ListBox list ({}, &model);
    list.setRowHeight (34);
    // 1279 pixels hold 37 whole rows of 34, numbers 0 to 36, so the list has room for rows the
    // model lacks.
    list.setBounds (0, 0, 502, 1279);
    list.updateContent();

    EXPECT_NE (list.getComponentForRowNumber (26), nullptr);
    EXPECT_EQ (list.getComponentForRowNumber (27), nullptr);
    EXPECT_EQ (list.getComponentForRowNumber (36), nullptr);
}
} // namespace
