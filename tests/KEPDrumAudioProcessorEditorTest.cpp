#include "support/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

struct LayoutCase
{
    int width, height;
    int expectedMargin;
    Rect firstPatternButton, firstStepCell, midiDragButton, firstStartLabel;
};

// Window sizes that a host may give, with each child where the scaled canvas puts it.
const LayoutCase layoutCases[] = {
    {1264, 948, 0, {275, 531, 33, 33}, {54, 578, 44, 44}, {1187, 518, 60, 60}, {10, 220, 107, 25}},
    {1069, 802, 0, {232, 449, 27, 27}, {45, 488, 37, 37}, {1003, 438, 50, 50}, {8, 186, 90, 21}},
    {1400, 802, 165, {397, 449, 27, 27}, {210, 489, 37, 37}, {1169, 438, 50, 50}, {173, 186, 90, 21}},
    {1000, 802, -34, {198, 448, 27, 27}, {11, 488, 37, 37}, {968, 437, 50, 50}, {-25, 185, 90, 21}},
};
} // namespace

TEST (KEPDrumAudioProcessorEditor, OpensAtItsSizeWithEveryControlBound)
{
    EditorRig rig;
    auto& editor = *rig.editor;

    EXPECT_EQ (editor.getWidth(), 1069);
    EXPECT_EQ (editor.getHeight(), 802);
    EXPECT_EQ (editor.stepLaneBox.getText(), "Gates");
    EXPECT_EQ (editor.speedBoxes[0].getText(), "x4");
    EXPECT_EQ (editor.algorithmBoxes[0].getText(), "FM");
    EXPECT_EQ (editor.patternButtons[0].getButtonText(), "A");
    EXPECT_EQ (editor.patternButtons[15].getButtonText(), "P");
    EXPECT_TRUE (editor.patternButtons[0].getToggleState());
    EXPECT_EQ (editor.bpmAttachment, nullptr);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editor.peloraLookAndFeel);
}

TEST (KEPDrumAudioProcessorEditor, LaysTheCanvasOutAtEachWindowSize)
{
    EditorRig rig;
    auto& editor = *rig.editor;

    for (const auto& c : layoutCases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor.setBounds (0, 0, c.width, c.height);
        EXPECT_EQ (editor.margin, c.expectedMargin);
        EXPECT_EQ (editor.patternButtons[0].getBounds(), c.firstPatternButton);
        EXPECT_EQ (editor.stepButtons[0][0].getBounds(), c.firstStepCell);
        EXPECT_EQ (editor.midiDragButton.getBounds(), c.midiDragButton);
        EXPECT_EQ (editor.startLabels[0].getBounds(), c.firstStartLabel);
        EXPECT_TRUE (editor.stepSliders[0][0].getBounds().isEmpty());
        EXPECT_TRUE (editor.playButton.getBounds().isEmpty());
        EXPECT_TRUE (editor.presetManager.getBounds().isEmpty());
    }
}

TEST (KEPDrumAudioProcessorEditor, KnobValueTextsHaveNumberAndUnitWithoutBlank)
{
    EditorRig rig;
    auto& e = *rig.editor;

    struct Case
    {
        KEP::ParameterSlider& knob;
        double value;
        const char* text;
    };

    const Case cases[] = {
        {e.levelKnobs[0], 0.75, "75%"},
        {e.panKnobs[0], 0.25, "-50"},
        {e.panKnobs[1], 0.5, "0"},
        {e.frequencyStartKnobs[0], 150.0, "150Hz"},
        {e.frequencyEndKnobs[0], 98.7654321, "98.7654Hz"},
        {e.release1Knobs[0], 0.1, "100ms"},
        {e.release2Knobs[0], 0.01234567, "12.3457ms"},
        {e.feedbackKnobs[2], 0.5, "50%"},
    };

    for (const auto& c : cases)
    {
        c.knob.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (c.knob.getTooltip(), c.text) << c.value;
    }

    // Ratio, wave and speed keep the knob's own text: the bare value.
    for (auto* knob : {&e.ratioKnobs[0], &e.waveKnobs[0], &e.speedKnobs[0]})
    {
        const auto text = knob->getTooltip();
        EXPECT_TRUE (text.isNotEmpty() && text.containsOnly ("0123456789.-")) << text;
    }
}
