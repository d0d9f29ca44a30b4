/*
 * Checks where the editor puts its children, what it paints and which keys it takes, both as a
 * plug-in and under the standalone wrapper. The layout tests resize an editor or change track
 * lengths, then compare bounds and the cells' marks with tables. The painting tests render it to
 * an image and probe single pixels. The last tests put a paint-counting and key-counting editor
 * into a real document window, where focus, window colour and idle repaints can be seen. The
 * wrapper type has to be set before the processor and editor are built.
 */
#include "editor/Palette.h"
#include "engine/ParameterLayout.h"
#include "support/BlockRenderer.h"
#include "support/DisplayLock.h"
#include "support/EditorRig.h"
#include "support/MidiExportSetup.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace
{
using Editor = KEPDrumAudioProcessorEditor;
using Rect = juce::Rectangle<int>;
constexpr auto vst3 = juce::AudioProcessor::wrapperType_VST3;
constexpr auto standalone = juce::AudioProcessor::wrapperType_Standalone;

struct SizeCase
{
    int width, height;
    // Where the scaled canvas starts from the left. At 1400 x 802 it is 1264 * 802 / 948 = 1069
    // wide, which leaves (1400 - 1069) / 2 = 165 on the left. A window 1000 wide is narrower than
    // that canvas, and the same sum gives -34, so the canvas runs off both sides.
    int expectedMargin;
    Rect firstPatternButton, firstStepCell, midiDragButton, firstStartLabel, presetsButton;
};

// The hosts' sizes and the smallest and largest allowed one, each child where the scaled canvas
// puts it: every coordinate scaled and truncated toward zero on its own. Per row: size and
// margin; first pattern button, first step cell, MIDI export; first "Start" label, presets button.
// clang-format off
const SizeCase sizeCases[] = {
    {1264, 948, 0,    {275, 531, 33, 33}, {54, 578, 44, 44},  {1187, 518, 60, 60},
                      {10, 220, 107, 25},  {0, 518, 54, 54}},
    {1069, 802, 0,    {232, 449, 27, 27}, {45, 488, 37, 37},  {1003, 438, 50, 50},
                      {8, 186, 90, 21},    {0, 438, 45, 45}},
    {1400, 802, 165,  {397, 449, 27, 27}, {210, 489, 37, 37}, {1169, 438, 50, 50},
                      {173, 186, 90, 21},  {165, 438, 45, 45}},
    {1000, 802, -34,  {198, 448, 27, 27}, {11, 488, 37, 37},  {968, 437, 50, 50},
                      {-25, 185, 90, 21},  {-34, 437, 45, 45}},
    {821, 616, 0,     {178, 344, 21, 21}, {35, 375, 28, 28},  {770, 336, 38, 38},
                      {6, 142, 69, 16},    {0, 336, 35, 35}},
    {1706, 1279, 0,   {371, 716, 44, 44}, {72, 780, 59, 59},  {1602, 699, 80, 80},
                      {13, 296, 144, 35},  {0, 699, 72, 72}},
};
// clang-format on

juce::String describe (const juce::Component& child)
{
    // typeid on a reference to a polymorphic class gives the child's actual class, so a failure
    // names more than a plain component.
    return juce::String (typeid (child).name()) + " " + child.getBounds().toString();
}

// Every pair of visible, placed children that share a pixel. The frequency labels lie under
// their knobs on purpose and are left out.
std::vector<juce::String> overlappingChildren (const Editor& editor)
{
    // Children with empty bounds are skipped, such as the kind of cell a row does not show. The
    // inner loop starts at i + 1, so a pair is reported once, and children that merely touch at an
    // edge do not count as overlapping.
    std::vector<const juce::Component*> placed;

    for (auto* child : editor.getChildren())
        if (child->isVisible() && !child->getBounds().isEmpty() &&
            dynamic_cast<const KEP::FrequencyLabel*> (child) == nullptr)
            placed.push_back (child);

    std::vector<juce::String> overlaps;

    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            if (placed[i]->getBounds().intersects (placed[j]->getBounds()))
                overlaps.push_back (describe (*placed[i]) + " and " + describe (*placed[j]));

    return overlaps;
}

std::vector<juce::Component*> standaloneOnlyChildren (Editor& editor)
{
    return {&editor.playButton, &editor.stopButton, &editor.bpmSlider, &editor.presetsButton,
            &editor.presetManager};
}

// Bit k set when the cell that row t shows for step k is marked beyond the track's length.
int beyondLengthMarks (const Editor& editor, int t)
{
    // Reads the flag from the kind of cell the row is showing, so one helper serves the gates and
    // the value lanes.
    int marks = 0;

    for (int k = 0; k < Editor::numSteps; ++k)
        if (editor.showsStepValues[t] ? editor.stepSliders[t][k].isBeyondLength
                                      : editor.stepButtons[t][k].isBeyondLength)
            marks |= 1 << k;

    return marks;
}

int marksBeyond (int length)
{
    // The bits below the length are cleared from 16 set bits: length 8 gives 0xff00, length 1
    // gives 0xfffe and length 16 gives 0.
    return 0xffff & ~((1 << length) - 1);
}

void setTrackLength (KEPDrumAudioProcessor& processor, int t, int length)
{
    setPlainValue (processor, trackParameterId (t + 1, " LENGTH"), static_cast<float> (length));
}

float trackLength (KEPDrumAudioProcessor& processor, int t)
{
    // The raw value is the plain length in steps, not the 0 to 1 value, so it can be compared with
    // a step count directly.
    return processor.getParameterState().getRawParameterValue (trackParameterId (t + 1, " LENGTH"))->load();
}

void selectLane (Editor& editor, int id)
{
    // Notified synchronously, so the lane change has been handled before the caller goes on to
    // look at the cells.
    editor.stepLaneBox.setSelectedId (id, juce::sendNotificationSync);
}
} // namespace

TEST (KEPDrumAudioProcessorEditorLayout, PlacesEveryChildWithoutOverlapAtEachSize)
{
    for (const auto wrapper : {vst3, standalone})
    {
        EditorRig rig (wrapper);
        auto& editor = *rig.editor;

        for (const int lane : {Editor::gatesLaneId, Editor::delayLaneId})
        {
            selectLane (editor, lane);

            // One editor goes through all the sizes, so bounds left over from the size before show
            // up as a mismatch.
            for (const auto& c : sizeCases)
            {
                SCOPED_TRACE (juce::String (wrapper == standalone ? "standalone " : "VST3 ") + "lane " +
                              juce::String (lane) + ", " + juce::String (c.width) + " x " +
                              juce::String (c.height));
                editor.setBounds (0, 0, c.width, c.height);

                EXPECT_EQ (editor.margin, c.expectedMargin);
                EXPECT_EQ (editor.patternButtons[0].getBounds(), c.firstPatternButton);
                EXPECT_EQ (editor.midiDragButton.getBounds(), c.midiDragButton);
                EXPECT_EQ (editor.startLabels[0].getBounds(), c.firstStartLabel);

                // The lane decides which kind of cell each row shows; the other kind takes no room.
                const bool values = lane != Editor::gatesLaneId;
                const auto& firstShown = values ? static_cast<juce::Component&> (editor.stepSliders[0][0])
                                                : static_cast<juce::Component&> (editor.stepButtons[0][0]);
                EXPECT_EQ (firstShown.getBounds(), c.firstStepCell);

                for (int t = 0; t < Editor::numVoices; ++t)
                    for (int k = 0; k < Editor::numSteps; ++k)
                    {
                        EXPECT_EQ (editor.stepButtons[t][k].getBounds().isEmpty(), values);
                        EXPECT_EQ (editor.stepSliders[t][k].getBounds().isEmpty(), !values);
                    }

                // A non-fatal failure for each pair, so a single run lists every overlap at this
                // size.
                for (const auto& overlap : overlappingChildren (editor))
                    ADD_FAILURE() << overlap;

                if (wrapper == standalone)
                {
                    EXPECT_EQ (editor.presetsButton.getBounds(), c.presetsButton);
                    // The preset manager covers the whole editor but stays hidden, which keeps it
                    // out of the overlap check above.
                    EXPECT_EQ (editor.presetManager.getBounds(), editor.getLocalBounds());
                    EXPECT_FALSE (editor.presetManager.isVisible());

                    for (auto* child : standaloneOnlyChildren (editor))
                        EXPECT_FALSE (child->getBounds().isEmpty()) << describe (*child);
                }
                else
                {
                    // A plug-in editor still has these children, but they get no room.
                    for (auto* child : standaloneOnlyChildren (editor))
                        EXPECT_TRUE (child->getBounds().isEmpty()) << describe (*child);
                }
            }
        }
    }
}

TEST (KEPDrumAudioProcessorEditorLayout, MarksTheCellsBeyondEachTracksLength)
{
    EditorRig rig;
    auto& editor = *rig.editor;

    for (const int lane : {Editor::gatesLaneId, Editor::delayLaneId})
    {
        selectLane (editor, lane);

        // The shortest, a middle and the full length: 15, 8 and 0 cells are marked.
        for (const int length : {1, 8, 16})
        {
            SCOPED_TRACE ("lane " + juce::String (lane) + ", length " + juce::String (length));

            for (int t = 0; t < Editor::numVoices; ++t)
                setTrackLength (*rig.processor, t, length);

            // A length set by the host shows at the next layout.
            editor.resized();

            for (int t = 0; t < Editor::numVoices; ++t)
                EXPECT_EQ (beyondLengthMarks (editor, t), marksBeyond (length)) << "track " << t;
        }
    }
}

TEST (KEPDrumAudioProcessorEditorLayout, LaysARowOutAgainAfterALengthButton)
{
    struct LengthClick
    {
        int length;
        bool plus;
        int expectedLength;
    };

    // The first and third clicks push against the limits of 16 and 1 and must leave the length
    // there.
    const LengthClick clicks[] = {{16, true, 16}, {16, false, 15}, {1, false, 1}, {8, true, 9}};
    EditorRig rig;
    auto& editor = *rig.editor;
    auto& processor = *rig.processor;

    for (const auto& c : clicks)
        for (int t = 0; t < Editor::numVoices; ++t)
        {
            SCOPED_TRACE (juce::String (c.plus ? "+" : "-") + " at " + juce::String (c.length) + ", track " +
                          juce::String (t));

            // Laid out at another length first: only the click's own layout marks the row right.
            setTrackLength (processor, t, 4);
            editor.layoutTrackRow (t);
            // The row is not laid out after this, so it still carries the marks for length 4,
            // 0xfff0. None of the expected lengths gives those marks, so the wait below cannot end
            // before the click has had its effect.
            setTrackLength (processor, t, c.length);

            (c.plus ? editor.lengthPlusButtons[t] : editor.lengthMinusButtons[t]).triggerClick();
            // triggerClick only posts the click, so the message loop has to run. The result of the
            // wait is not used, because the expectations below report a timeout with the values
            // found.
            pumpUntil ([&] { return beyondLengthMarks (editor, t) == marksBeyond (c.expectedLength); }, 1000);

            EXPECT_EQ (trackLength (processor, t), static_cast<float> (c.expectedLength));
            EXPECT_EQ (beyondLengthMarks (editor, t), marksBeyond (c.expectedLength));
        }
}

TEST (KEPDrumAudioProcessorEditorLayout, MarksFollowThePatternSwitchedTo)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    auto& processor = *rig.processor;
    ScriptedPlayHead head;
    BlockRenderer renderer (processor, head);

    // Pattern B's track t is t + 2 steps long.
    const auto showsPatternB = [&]
    {
        for (int t = 0; t < Editor::numVoices; ++t)
            if (beyondLengthMarks (editor, t) != marksBeyond (t + 2))
                return false;

        return true;
    };

    // The first block loads pattern A, with lengths of its own.
    renderer.render (512);
    pumpUntil ([&] { return !processor.patternChanged.load(); });
    // Makes sure that pattern A does not already show what pattern B should, or the wait after the
    // switch would pass at once.
    ASSERT_FALSE (showsPatternB());

    for (int t = 0; t < Editor::numVoices; ++t)
    {
        // Pattern index 1 is B, and setting 1 is the length. The pattern is not loaded yet, so
        // these lengths reach the live parameters only through the switch.
        auto& holder = *processor.getTrackSettingHolder (1, t, 1);
        holder.setValue (holder.convertTo0to1 (static_cast<float> (t + 2)));
    }

    setPlainValue (processor, "PATTERN", 1.0f);
    renderer.render (512);

    // The test calls no layout itself here: the editor has to notice the switch and mark its rows
    // while messages run.
    EXPECT_TRUE (pumpUntil (showsPatternB));

    for (int t = 0; t < Editor::numVoices; ++t)
    {
        EXPECT_EQ (trackLength (processor, t), static_cast<float> (t + 2));
        EXPECT_EQ (beyondLengthMarks (editor, t), marksBeyond (t + 2)) << "track " << t;
    }
}

TEST (KEPDrumAudioProcessorEditorLayout, PaintsBackgroundPanelsAndLogoOnTheCanvas)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    // Wider than the canvas, so there are strips on both sides to probe.
    editor.setSize (1400, 802);
    const auto image = renderComponent (editor);
    // Turns a point of the unscaled canvas into a window pixel, so the probes below hold for the
    // scale and margin in use. The strips lie outside the canvas and are given in window pixels.
    const auto design = [&] (double x, double y) { return editor.toWindow (x, y, 1, 1).getPosition(); };

    struct Probe
    {
        juce::String what;
        juce::Point<int> where;
        juce::Colour colour;
    };

    // Away from every edge, child and caption. The canvas spans x 165 to 1235 at this size.
    std::vector<Probe> probes = {
        {"left strip", {80, 400}, Palette::colour14},
        {"left strip", {2, 2}, Palette::colour14},
        {"left strip", {162, 799}, Palette::colour14},
        {"right strip", {1320, 400}, Palette::colour14},
        {"right strip", {1238, 2}, Palette::colour14},
        {"right strip", {1380, 700}, Palette::colour14},
        {"sequencer panel", design (600, 930), Palette::colour27},
        {"sequencer panel", design (150, 571), Palette::colour27},
        {"sequencer panel", design (1248, 700), Palette::colour27},
    };

    for (int v = 0; v < Editor::numVoices; ++v)
    {
        // The voice panels repeat every 209 canvas units from 10, which puts the sixth at 1055.
        // Each is probed near its left edge and further in.
        const int x = 10 + 209 * v;
        probes.push_back ({"voice panel " + juce::String (v), design (x + 5, 300), Palette::colour16});
        probes.push_back ({"voice panel " + juce::String (v), design (x + 99, 290), Palette::colour16});
    }

    for (const auto& probe : probes)
        EXPECT_TRUE (pixelIs (image, probe.where.x, probe.where.y, probe.colour)) << probe.what;

    // The logo, in the light colour, fills the width of its square and sits centred in its height.
    const auto square = editor.toWindow (1187, 518, 60, 60);
    // The clipped image has its origin at the square's corner, so the logo's bounds can be
    // compared with the square's width and height directly.
    const auto logo = boundsOfPixels (image.getClippedImage (square),
                                      [] (juce::Colour c) { return isNear (c, Palette::colour15); });
    // Asks for more than a twentieth of the square, 125 pixels at 50 x 50, so that a few stray
    // light pixels do not pass for a logo.
    EXPECT_GT (countPixelsNear (image, square, Palette::colour15),
               square.getWidth() * square.getHeight() / 20);
    EXPECT_GE (logo.getWidth(), square.getWidth() - 2);
    EXPECT_LT (logo.getHeight(), square.getHeight());
    EXPECT_NEAR (logo.getCentreY(), square.getHeight() / 2, 2);
}

TEST (KEPDrumAudioProcessorEditorLayout, OutlinesTheCellOfEachTracksCurrentStep)
{
    struct Current
    {
        int track, step;
    };

    // The step of -1 stands for a track without a current step, for which no cell may be outlined.
    const Current cases[] = {{2, 5}, {0, 0}, {5, 15}, {3, -1}};
    EditorRig rig;
    auto& editor = *rig.editor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("track " + juce::String (c.track) + ", step " + juce::String (c.step));

        // Clears the step left by the case before, so that at most one cell in the grid should be
        // outlined.
        for (auto& player : rig.processor->trackPlayers)
            player.currentStep = -1;

        rig.processor->trackPlayers[static_cast<size_t> (c.track)].currentStep = c.step;
        const auto image = renderComponent (editor);

        for (int t = 0; t < Editor::numVoices; ++t)
            for (int k = 0; k < Editor::numSteps; ++k)
            {
                const auto cell = editor.stepButtons[t][k].getBounds();
                // One pixel in from the left edge at half height, where the outline runs and the
                // middle of the cell does not interfere.
                const auto outline = image.getPixelAt (cell.getX() + 1, cell.getCentreY());
                EXPECT_EQ (isNear (outline, Palette::colour33), t == c.track && k == c.step)
                    << "cell " << t << ", " << k << " is " << outline.toDisplayString (true);
            }
    }
}

TEST (KEPDrumAudioProcessorEditorLayout, PlayKeysToggleTheTransportUnderTheStandaloneOnly)
{
    struct KeyCase
    {
        const char* what;
        juce::KeyPress key;
        bool toggles;
    };

    const KeyCase cases[] = {
        {"space", juce::KeyPress (juce::KeyPress::spaceKey), true},
        {"play key", juce::KeyPress (juce::KeyPress::playKey), true},
        {"shift space", juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0),
         false},
        {"ctrl space", juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::ctrlModifier, 0), false},
        {"alt space", juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::altModifier, 0), false},
        {"letter", juce::KeyPress ('a'), false},
    };

    for (const auto wrapper : {vst3, standalone})
    {
        EditorRig rig (wrapper);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (wrapper == standalone ? "standalone, " : "VST3, ") + c.what);
            // Reset before each key, so a toggle always shows as true and one key cannot hide the
            // effect of another.
            rig.processor->playRequested = false;
            // The standalone editor reports every one of these keys as used, even those that do
            // nothing. As a plug-in it uses none, which leaves them to the host.
            EXPECT_EQ (rig.editor->keyPressed (c.key), wrapper == standalone);
            EXPECT_EQ (rig.processor->playRequested.load(), wrapper == standalone && c.toggles);
        }
    }
}

namespace
{
// The real editor, counting its paints and the key presses that reach its handler.
class CountingEditor final : public KEPDrumAudioProcessorEditor
{
public:
    using KEPDrumAudioProcessorEditor::KEPDrumAudioProcessorEditor;

    void paint (juce::Graphics& g) override
    {
        // Counted before the real painting, which then runs unchanged.
        ++paints;
        KEPDrumAudioProcessorEditor::paint (g);
    }

    bool keyPressed (const juce::KeyPress& key) override
    {
        ++keyPresses;
        return KEPDrumAudioProcessorEditor::keyPressed (key);
    }

    int paints = 0;
    int keyPresses = 0;
};

// The standalone application's setting: the editor as the content of a document window shown
// on the display, whose pointer and focus this holds against other test processes.
struct StandaloneWindow
{
    StandaloneWindow()
    {
        // The window takes the editor's size but not its ownership. Waiting for the first paint
        // means that the tests start with a window that is really on display.
        window.setContentNonOwned (&editor, true);
        window.setVisible (true);
        pumpUntil ([this] { return editor.paints > 0; });
    }

    ~StandaloneWindow()
    {
        // The editor is a member here and not the window's to delete, so it is taken out of the
        // window before either is destroyed.
        window.setVisible (false);
        window.clearContentComponent();
    }

    // The order of these members matters. The wrapper type must be in force when the processor and
    // editor are built, and the window comes last so that it is destroyed before the editor it
    // shows.
    WrapperTypeScope wrapperScope{standalone};
    DisplayLock display;
    KEPDrumAudioProcessor processor;
    CountingEditor editor{processor};
    juce::DocumentWindow window{"Tuvak Pelora", juce::Colours::black,
                                juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton};
};

bool labelsAreSettled (const Editor& editor)
{
    // A start or end label whose timer still runs has a change of text ahead of it, and with it a
    // repaint.
    for (int v = 0; v < Editor::numVoices; ++v)
        if (editor.startLabels[v].isTimerRunning() || editor.endLabels[v].isTimerRunning())
            return false;

    return true;
}
} // namespace

TEST (KEPDrumAudioProcessorEditorLayout, KeysReachTheStandaloneEditorOnceThroughItsWindow)
{
    StandaloneWindow s;
    auto* peer = s.window.getPeer();
    ASSERT_NE (peer, nullptr);

    // The opened window keeps the keyboard focus itself; nothing inside it has it.
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();
    EXPECT_TRUE (focused == nullptr || focused == &s.window);

    const auto space = juce::KeyPress (juce::KeyPress::spaceKey);
    const auto shiftSpace = juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0);

    for (const bool onCell : {false, true})
    {
        if (onCell)
        {
            auto& cell = s.editor.stepButtons[2][3];
            // The focus is asked for again at each check until the cell itself has it; passing
            // false leaves out focus held by a child.
            ASSERT_TRUE (pumpUntil (
                [&]
                {
                    cell.grabKeyboardFocus();
                    return cell.hasKeyboardFocus (false);
                }));
        }

        for (const auto& [key, toggles] : {std::pair (space, true), std::pair (shiftSpace, false)})
        {
            SCOPED_TRACE (juce::String (onCell ? "gate cell, " : "window, ") + key.getTextDescription());
            s.editor.keyPresses = 0;
            s.processor.playRequested = false;

            // The window's own keys stay the window's but for the transport keys; inside the
            // editor every key is the editor's.
            const bool reachesEditor = onCell || toggles;
            // The peer is where the system's key presses enter, so the key takes the window's real
            // route. A count of exactly 1 matters: a key handled both by the window and by the
            // editor would toggle the transport twice and appear to do nothing.
            EXPECT_EQ (peer->handleKeyPress (key), reachesEditor);
            EXPECT_EQ (s.editor.keyPresses, reachesEditor ? 1 : 0);
            EXPECT_EQ (s.processor.playRequested.load(), toggles);
        }
    }
}

TEST (KEPDrumAudioProcessorEditorLayout, ColoursItsOwnStandaloneWindowOnly)
{
    StandaloneWindow s;
    const auto dialogColour = juce::Colours::darkgrey;
    juce::Component settings;
    settings.setSize (300, 200);
    juce::DialogWindow dialog ("Audio/MIDI Settings", dialogColour, true, true);
    dialog.setContentNonOwned (&settings, true);
    dialog.setVisible (true);
    // The settings window becomes the active one, as when the user opens it.
    pumpUntil ([&] { return juce::TopLevelWindow::getActiveTopLevelWindow() == &dialog; }, 1000);

    // The colour is judged after a paint made with the dialog open, so an editor that coloured the
    // active window instead of its own would be caught.
    const int paintsBefore = s.editor.paints;
    s.editor.repaint();
    ASSERT_TRUE (pumpUntil ([&] { return s.editor.paints > paintsBefore; }));

    // The window was created black, so this colour must come from the editor.
    EXPECT_EQ (s.window.getBackgroundColour(), juce::Colour (0xff9494d0));
    EXPECT_EQ (dialog.getBackgroundColour(), dialogColour);
    dialog.setVisible (false);
}

TEST (KEPDrumAudioProcessorEditorLayout, PaintsAtMostTwiceInTwoIdleSeconds)
{
    StandaloneWindow s;
    // Idle once the frequency labels have gone back to their captions after opening.
    ASSERT_TRUE (pumpUntil ([&] { return labelsAreSettled (s.editor); }));
    // Lets the repaints caused by the last label changes drain before the count starts.
    pumpFor (200);

    s.editor.paints = 0;
    pumpFor (2000);
    // No blocks are rendered here, so no step moves and a timer that repaints at each tick would
    // go far beyond two.
    EXPECT_LE (s.editor.paints, 2);
}
