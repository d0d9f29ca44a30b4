/*
 * Builds the editor in a rig and checks its opening state, its layout, its knob texts, the
 * parameter behind its controls, the presets browser and the painted presets mark. The central
 * test runs a table of control cases: each one prepares its parameter, lets pending messages run,
 * records the host's values, operates the control and compares the values again. Sliders and boxes
 * notify synchronously, while button clicks need the message loop to be drained before their
 * effect can be read. Tests that depend on the wrapper type build a rig for it, and no rig is
 * shared between tests.
 */
#include "editor/Palette.h"
#include "support/ContrastProbe.h"
#include "support/DesktopMouse.h"
#include "support/EditorRig.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using Rect = juce::Rectangle<int>;

// The height sets the scale and the width moves only the margin: at a height of 802 the step cell
// stays 37 wide for widths 1000, 1069 and 1400. Positions may still differ by a pixel through
// rounding, so each row spells out its own rectangles.
struct LayoutCase
{
    int width, height;
    // Half of the width left over beside the scaled canvas: (1400 - 1069) / 2 gives 165. A window
    // narrower than the canvas gives a negative margin, (1000 - 1069) / 2 or -34, and the leftmost
    // label then starts outside the window at x = -25.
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
    // The rig's default wrapper leaves the tempo slider unattached; the control cases below expect
    // a tempo parameter under the standalone only.
    EXPECT_EQ (editor.bpmAttachment, nullptr);
    // Compares addresses: the process-wide default must be the editor's own object, not merely one
    // of the same type.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editor.peloraLookAndFeel);
}

TEST (KEPDrumAudioProcessorEditor, LaysTheCanvasOutAtEachWindowSize)
{
    EditorRig rig;
    auto& editor = *rig.editor;

    // One editor goes through all the sizes in turn, so a bound left over from the previous size
    // fails the next row.
    for (const auto& c : layoutCases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor.setBounds (0, 0, c.width, c.height);
        EXPECT_EQ (editor.margin, c.expectedMargin);
        EXPECT_EQ (editor.patternButtons[0].getBounds(), c.firstPatternButton);
        EXPECT_EQ (editor.stepButtons[0][0].getBounds(), c.firstStepCell);
        EXPECT_EQ (editor.midiDragButton.getBounds(), c.midiDragButton);
        EXPECT_EQ (editor.startLabels[0].getBounds(), c.firstStartLabel);
        // The editor opens in the gates lane, where the step buttons fill the cells and the
        // sliders must take no room. The play button and the browser have no place either under
        // this rig's wrapper.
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
        // A reference into the editor, so the rig must outlive the table.
        KEP::ParameterSlider& knob;
        double value;
        const char* text;
    };

    // The texts carry scaling and rounding: pan 0.25 is (0.25 - 0.5) * 200 = -50, and a release of
    // 0.01234567 s becomes 12.3457ms, cut to six significant digits as 98.7654Hz is.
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
        // No listener hears of this value, so the tooltip has to follow from the knob itself and
        // not from a parameter change.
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

namespace
{
using Editor = KEPDrumAudioProcessorEditor;

// Every host parameter's normalised value by its ID.
std::map<juce::String, float> hostValues (juce::AudioProcessor& processor)
{
    std::map<juce::String, float> values;

    // Parameters without a range type carry no ID here and are left out.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values[ranged->paramID] = ranged->getValue();

    return values;
}

// Compares exactly, without a tolerance, so the smallest drift of an unrelated parameter counts as
// a change. Both maps must come from the same processor, since an ID missing from the earlier one
// makes at() throw. The result is in the map's ID order.
std::vector<juce::String> changedIds (const std::map<juce::String, float>& before,
                                      const std::map<juce::String, float>& after)
{
    std::vector<juce::String> changed;

    for (const auto& [id, value] : after)
        if (before.at (id) != value)
            changed.push_back (id);

    return changed;
}

// Takes the value in the parameter's own units and normalises it for the host call. The ID must
// name an existing parameter, as the pointer is used directly.
void setPlain (KEPDrumAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getParameterState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// A user's change of each kind of control: a knob or bar turned to the other half of its range,
// a box set to another item, a button clicked and its click handled by the message loop.
void turn (juce::Slider& slider)
{
    // Works on the proportion of the slider's length, so a skewed range is handled too. From 0.3
    // it goes to 0.8 and from 0.5 to 0.2: the target is at least 0.3 away from wherever the slider
    // stands.
    const auto p = slider.valueToProportionOfLength (slider.getValue());
    slider.setValue (slider.proportionOfLengthToValue (p < 0.5 ? 0.8 : 0.2), juce::sendNotificationSync);
}

void choose (juce::ComboBox& box)
{
    // With nothing selected the index is -1, which picks the first item; a box on its first item
    // needs a second one to move to.
    box.setSelectedItemIndex (box.getSelectedItemIndex() == 0 ? 1 : 0, juce::sendNotificationSync);
}

void click (juce::Button& button)
{
    // triggerClick only posts the click, so without draining the messages the caller would read
    // the state from before it.
    button.triggerClick();
    drainMessages();
}

struct ControlCase
{
    juce::String what;
    juce::String id;
    // The stored functions refer to the editor and the processor, which must both outlive the
    // list.
    std::function<void()> operate;
    // Sets the parameter where the control's action changes it.
    std::function<void()> prepare = nullptr;
};

// Every control of the window with the ID it must drive, spelled out here rather than taken from
// the layout's helpers, so that a control bound to another suffix or track fails.
std::vector<ControlCase> controlCases (Editor& e, KEPDrumAudioProcessor& processor)
{
    std::vector<ControlCase> cases;

    for (int v = 0; v < 6; ++v)
    {
        const auto voice = "VOICE" + juce::String (v + 1);
        // Each suffix starts with a blank, so "VOICE1" and " LEVEL" join to the ID "VOICE1 LEVEL".
        const std::pair<juce::Slider*, const char*> knobs[] = {
            {&e.levelKnobs[v], " LEVEL"},
            {&e.panKnobs[v], " PAN"},
            {&e.frequencyStartKnobs[v], " FREQUENCY START"},
            {&e.frequencyEndKnobs[v], " FREQUENCY END"},
            {&e.ratioKnobs[v], " RATIO"},
            {&e.waveKnobs[v], " WAVE"},
            {&e.feedbackKnobs[v], " FEEDBACK"},
            {&e.release1Knobs[v], " RELEASE1"},
            {&e.release2Knobs[v], " RELEASE2"},
            {&e.speedKnobs[v], " SPEED"},
        };

        // The pointer is copied into the lambda because the array ends with this pass of the loop,
        // while the knob it points to lives on in the editor.
        for (const auto& [knob, suffix] : knobs)
            cases.push_back (
                {juce::String ("knob ") + suffix, voice + suffix, [knob = knob] { turn (*knob); }});

        cases.push_back ({"algorithm box", voice + " ALGO", [&e, v] { choose (e.algorithmBoxes[v]); }});
        cases.push_back ({"mute", voice + " TOGGLE", [&e, v] { click (e.muteButtons[v]); }});
        cases.push_back ({"solo", voice + " SOLO", [&e, v] { click (e.soloButtons[v]); }});
    }

    for (int t = 0; t < 6; ++t)
    {
        const auto track = "ACTIVE TRACK " + juce::String (t + 1);
        const auto mask = track + " MASK";
        const auto length = track + " LENGTH";
        auto& p = processor;

        cases.push_back ({"speed box", track + " SPEED", [&e, t] { choose (e.speedBoxes[t]); }});
        // A length of 8 lies inside the sixteen steps, leaving room for a click on either + or -.
        cases.push_back ({"+", length, [&e, t] { click (e.lengthPlusButtons[t]); },
                          [&p, length] { setPlain (p, length, 8.0f); }});
        cases.push_back ({"-", length, [&e, t] { click (e.lengthMinusButtons[t]); },
                          [&p, length] { setPlain (p, length, 8.0f); }});

        // The sixteen gates of a track share one mask parameter, so these cases show that the
        // right track's mask changes, not which step in it.
        for (int k = 0; k < 16; ++k)
            cases.push_back (
                {"gate " + juce::String (k + 1), mask, [&e, t, k] { click (e.stepButtons[t][k]); }});

        // A drawn mask never has all sixteen steps on.
        cases.push_back ({"dice", mask, [&e, t] { click (e.diceButtons[t]); },
                          [&p, mask] { setPlain (p, mask, 65535.0f); }});
        // 65535 has all sixteen step bits set; clearing a mask that was already empty would change
        // nothing and fail the case.
        cases.push_back ({"clear", mask, [&e, t] { click (e.clearButtons[t]); },
                          [&p, mask] { setPlain (p, mask, 65535.0f); }});
    }

    // Selects the following pattern first, so that the click is a real change; for the last button
    // (15 + 1) % 16 wraps to pattern 0.
    for (int i = 0; i < 16; ++i)
        cases.push_back (
            {"pattern button " + juce::String (i), "PATTERN", [&e, i] { click (e.patternButtons[i]); },
             [&processor, i] { setPlain (processor, "PATTERN", static_cast<float> ((i + 1) % 16)); }});

    if (processor.getParameterState().getParameter ("LOCAL BPM") != nullptr)
        cases.push_back ({"tempo slider", "LOCAL BPM", [&e] { turn (e.bpmSlider); }});

    return cases;
}
} // namespace

TEST (KEPDrumAudioProcessorEditor, EveryControlDrivesExactlyItsParameter)
{
    for (const auto wrapper :
         {juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_Standalone})
    {
        EditorRig rig (wrapper);
        auto& processor = *rig.processor;
        const auto cases = controlCases (*rig.editor, processor);
        // Six voices with 10 knobs, a box and 2 buttons make 78, six tracks with 21 controls make
        // 126, and 16 pattern buttons bring the total to 220. The standalone's tempo slider is the
        // one more. The count catches cases dropped from the list.
        EXPECT_EQ (cases.size(), wrapper == juce::AudioProcessor::wrapperType_Standalone ? 221u : 220u);

        for (const auto& c : cases)
        {
            SCOPED_TRACE ((c.what + " of " + c.id).toStdString());

            if (c.prepare != nullptr)
                c.prepare();

            // Whatever the preparation set off must be finished before the values are recorded, or
            // it would be counted as the control's own effect.
            drainMessages();
            const auto before = hostValues (processor);
            c.operate();
            EXPECT_EQ (changedIds (before, hostValues (processor)), std::vector<juce::String>{c.id});
        }
    }
}

TEST (KEPDrumAudioProcessorEditor, PlayAndStopButtonsRaiseTheirRequests)
{
    EditorRig rig (juce::AudioProcessor::wrapperType_Standalone);
    auto& processor = *rig.processor;

    click (rig.editor->playButton);
    // exchange lowers the flag as it reads it, so the check after the stop click can tell whether
    // stop raised a play request as well.
    EXPECT_TRUE (processor.playRequested.exchange (false));
    EXPECT_FALSE (processor.stopRequested.load());

    click (rig.editor->stopButton);
    EXPECT_TRUE (processor.stopRequested.exchange (false));
    EXPECT_FALSE (processor.playRequested.load());
}

// Under the standalone the presets button opens the browser, which then lies over every other
// control: wherever the user clicks, the browser gets it, and a click beside its panel closes it
// without reaching the control under the point.
TEST (KEPDrumAudioProcessorEditor, ThePresetsButtonShowsTheBrowserWhichTakesEveryClick)
{
    EditorRig rig (juce::AudioProcessor::wrapperType_Standalone);
    auto& e = *rig.editor;
    auto& browser = e.presetManager;
    DesktopMouse mouse (e);

    ASSERT_FALSE (browser.isVisible());
    mouse.click (e, e.presetsButton.getBounds().getCentre(), juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE (browser.isVisible());

    int controls = 0;

    for (auto* child : e.getChildren())
    {
        if (child == &browser || !child->isVisible() || child->getBounds().isEmpty())
            continue;

        ++controls;
        const auto centre = child->getBounds().getCentre();
        // Gives the deepest component under the point, which may be a child of the browser, so
        // both the browser and its descendants count as a hit.
        auto* hit = e.getComponentAt (centre);
        EXPECT_TRUE (hit == &browser || browser.isParentOf (hit))
            << child->getComponentID() << " at " << centre.toString();
    }
    // Guards against a loop that skipped nearly everything and so proved nothing.
    EXPECT_GT (controls, 200);

    // The first voice's level knob lies left of the browser's panel.
    auto& knob = e.levelKnobs[0];
    const auto value = knob.getValue();
    const auto before = hostValues (*rig.processor);
    const auto at = knob.getBounds().getCentre();
    // An upward drag of 30 pixels is a gesture that would turn the knob if it got through. The
    // knob's value and the host's values are both compared, since either could change without the
    // other.
    mouse.drag (e, juce::ModifierKeys::leftButtonModifier, at, {at.translated (0, -30)});

    EXPECT_EQ (knob.getValue(), value);
    EXPECT_TRUE (changedIds (before, hostValues (*rig.processor)).empty());
    EXPECT_FALSE (browser.isVisible());
}

// The presets button is hollow; under the standalone the editor marks its square with the load
// icon in the window's dark text colour, and outside it the square shows the bare panel.
TEST (KEPDrumAudioProcessorEditor, MarksThePresetsButtonUnderTheStandaloneOnly)
{
    for (const auto wrapper :
         {juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_Standalone})
    {
        const bool standalone = wrapper == juce::AudioProcessor::wrapperType_Standalone;
        SCOPED_TRACE (standalone ? "standalone" : "VST3");
        EditorRig rig (wrapper);
        auto& e = *rig.editor;
        // At the design size the canvas is unscaled, so the square below can be given in canvas
        // coordinates.
        e.setSize (Editor::designWidth, Editor::designHeight);
        const auto picture = renderComponent (e);

        // Inside the sequencer panel, clear of its corner, the lane box and the track numbers.
        const juce::Rectangle<int> square (14, 526, 36, 44);
        // Counts a pixel as part of the mark by its contrast with the panel colour, which leaves
        // out the faint anti-aliased edges.
        const auto marked = [&picture] (juce::Colour c)
        { return contrastRatio (c, Palette::colour27) >= 4.5; };
        // The clipped image has its origin at the square's corner, so these bounds must be moved
        // by the square's position before they are compared with the button's.
        const auto mark = boundsOfPixels (picture.getClippedImage (square), marked);

        if (standalone)
        {
            EXPECT_GT (countPixels (picture, square, marked), 100);
            EXPECT_TRUE (
                e.presetsButton.getBounds().contains (mark.translated (square.getX(), square.getY())))
                << mark.toString();
        }
        else
        {
            // With a tolerance of 0, all 36 * 44 = 1584 pixels must have exactly the panel's
            // colour.
            EXPECT_EQ (countPixelsNear (picture, square, Palette::colour27, 0),
                       square.getWidth() * square.getHeight());
        }
    }
}
