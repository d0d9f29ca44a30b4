// The editor's live side with the engine running blocks on a thread of its own, as a host's audio
// thread does: the step grid and its highlights, the voice and pattern menus, and teardown.

#include "editor/Palette.h"
#include "engine/ConstantTables.h"
#include "support/AudioThread.h"
#include "support/DesktopMouse.h"
#include "support/EditorRig.h"
#include "support/OpenMenus.h"
#include "support/PatternSignatures.h"
#include "support/PixelProbe.h"
#include "support/ProcessorValues.h"
#include "support/ScriptedPlayHead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace
{
using Editor = KEPDrumAudioProcessorEditor;
using Signature = PatternSignature;

constexpr int numTracks = Editor::numVoices;
constexpr int numSteps = Editor::numSteps;

// A real processor and its editor under a host's audio thread, which has rendered the first block
// (so pattern A is loaded, and the editor has followed) unless told not to.
struct PlayingEditor
{
    // With renderFirstBlock false no pattern is loaded yet, so a test can write pattern A's
    // holders first and have the first block pick them up.
    explicit PlayingEditor (bool renderFirstBlock = true, int blockSize = 512)
        : audio (*rig.processor, blockSize)
    {
        if (!renderFirstBlock)
            return;

        audio.render (1);
        EXPECT_TRUE (pumpUntil ([this] { return !processor.patternChanged.load(); }));
    }

    // The order of these members matters. The references and the audio thread are initialised from
    // the rig, so the rig comes first, and destruction runs backwards, so the audio thread goes
    // before the processor it renders. Resetting rig.editor leaves the editor reference dangling;
    // a test that closes the editor must not use it afterwards.
    EditorRig rig;
    KEPDrumAudioProcessor& processor{*rig.processor};
    Editor& editor{*rig.editor};
    AudioThread audio;
};

// Tracks count from 0 in the tests and from 1 in the parameter ids: t = 0 with " MASK" gives
// "ACTIVE TRACK 1 MASK".
juce::String trackId (int t, const char* suffix)
{
    return "ACTIVE TRACK " + juce::String (t + 1) + suffix;
}

// The id must exist, since getParameter returns null for an unknown one and the result is
// dereferenced here.
juce::RangedAudioParameter& parameterOf (KEPDrumAudioProcessor& processor, const juce::String& id)
{
    return *processor.getParameterState().getParameter (id);
}

// Takes a plain value such as a length of 5 and converts it to the 0 to 1 range the host call
// expects. Listeners hear of the change, unlike with setHolder.
void setPlain (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

// Silently, as a restore or a paste writes holders.
void setHolder (PatternValueHolder& holder, float plain)
{
    holder.setValue (holder.convertTo0to1 (plain));
}

// A step value of its own for every pattern, track, step and lane, in hundredths within 0.05..0.95.
float distinctValue (int pattern, int t, int k, int lane)
{
    // The remainder runs from 0 to 90, which gives 5 to 95 hundredths and so never 0. For pattern
    // 7, track 2, step 9, lane 0 the sum is 259 + 32 + 9 = 300, the remainder 27 and the value
    // 0.32. Going from pattern 0 to pattern 3 shifts the remainder by 111 mod 91 = 20, so a cell
    // left on the wrong pattern shows a wrong value.
    return static_cast<float> (5 + (pattern * 37 + t * 16 + k + lane * 11) % 91) / 100.0f;
}

// The delay and skip lanes have holders of their own. Other ids are taken as voice lanes, whose
// step value index is the distance from firstVoiceLaneId: one past it is index 1. The gates lane
// has no value holder, so its id must not be passed.
PatternValueHolder& laneHolder (KEPDrumAudioProcessor& processor, int laneId, int pattern, int t, int k)
{
    if (laneId == Editor::delayLaneId)
        return *processor.getStepTimeHolder (pattern, t, k);

    if (laneId == Editor::skipLaneId)
        return *processor.getStepSkipHolder (pattern, t, k);

    return *processor.getStepValueHolder (pattern, t, k, laneId - Editor::firstVoiceLaneId);
}

// Cells already bound to the lane are not told of these writes, so the tests fill a lane before
// they select it.
void fillLane (KEPDrumAudioProcessor& processor, int laneId, int pattern)
{
    for (int t = 0; t < numTracks; ++t)
        for (int k = 0; k < numSteps; ++k)
            setHolder (laneHolder (processor, laneId, pattern, t, k), distinctValue (pattern, t, k, laneId));
}

// Cells snap to hundredths in double, holders in float.
constexpr double tolerance = 1.0e-6;

// Whether every value cell is bound to the lane of that pattern, as far as the shown values tell.
testing::AssertionResult cellsShowLane (Editor& editor, int laneId, int pattern)
{
    // Stops at the first mismatch and describes it. The expected values come from the processor's
    // holders, so this proves the binding but not that the holders themselves are right; tests
    // that care check a holder or a cell against distinctValue as well.
    for (int t = 0; t < numTracks; ++t)
    {
        if (!editor.showsStepValues[static_cast<size_t> (t)])
            return testing::AssertionFailure() << "track " << t << " shows its gates";

        for (int k = 0; k < numSteps; ++k)
        {
            const auto shown = editor.stepSliders[t][k].getValue();
            const auto held = laneHolder (editor.processor, laneId, pattern, t, k).get();

            if (std::abs (shown - static_cast<double> (held)) > tolerance)
                return testing::AssertionFailure()
                       << "cell " << t << ", " << k << " shows " << shown << ", the holder holds " << held;
        }
    }

    return testing::AssertionSuccess();
}

// Setting 0 is the speed and setting 1 the length. Only the holders are written; if the pattern is
// loaded, its live parameters keep their values until something reloads it.
void setTrackHolders (KEPDrumAudioProcessor& processor, int pattern, int t, const Signature::Track& track)
{
    setHolder (*processor.getTrackMaskHolder (pattern, t), static_cast<float> (track.mask));
    setHolder (*processor.getTrackSettingHolder (pattern, t, 0), static_cast<float> (track.speed));
    setHolder (*processor.getTrackSettingHolder (pattern, t, 1), static_cast<float> (track.length));
}

void fillTrackValues (KEPDrumAudioProcessor& processor, const Signature& signature)
{
    for (int p = 0; p < KEPDrumAudioProcessor::numPatterns; ++p)
        for (int t = 0; t < numTracks; ++t)
            setTrackHolders (processor, p, t,
                             signature.tracks[static_cast<size_t> (p)][static_cast<size_t> (t)]);
}

// ---- Menus ----

const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::String& text)
{
    // Looks at the top level of the menu only. The pointer refers to the item inside the menu, so
    // it lasts beyond the iterator but not beyond the menu.
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (items.getItem().text == text)
            return &items.getItem();

    return nullptr;
}

// The item's action, copied as the framework copies it when the item is chosen.
std::function<void()> actionOf (const juce::PopupMenu& menu, const juce::String& text)
{
    // A missing item gives an empty function, the same as an item without an action, so callers
    // test the result before they run it.
    const auto* item = findItem (menu, text);
    return item != nullptr ? item->action : nullptr;
}

void choose (const juce::PopupMenu& menu, const juce::String& text)
{
    // Runs a copy, so the action stays alive even if it replaces the items of the menu it came
    // from. The ASSERT below leaves only this helper; the calling test carries on after the
    // failure.
    const auto action = actionOf (menu, text);
    ASSERT_TRUE (action != nullptr) << text;
    action();
}

// One letter per menu: 'T' for "Copy" ticked and "Paste" enabled, 't' for "Copy" ticked alone, 'P'
// for "Paste" enabled alone, '-' for neither, '?' for a menu that is not "Copy", "Paste", "Clear"
// with "Copy" and "Clear" enabled and only "Copy" ever ticked.
template <typename Buttons> std::string menuMarks (const Buttons& buttons)
{
    std::string marks;

    for (const auto& button : buttons)
    {
        std::vector<const juce::PopupMenu::Item*> items;

        for (juce::PopupMenu::MenuItemIterator it (button.popupMenu); it.next();)
            items.push_back (&it.getItem());

        // The size is tested first, as the indexing after it needs three items. With voice 3
        // copied, its own button gives 'T' and the other five give 'P', so six voice buttons read
        // "PPTPPP".
        const bool wellFormed = items.size() == 3 && items[0]->text == "Copy" && items[1]->text == "Paste" &&
                                items[2]->text == "Clear" && items[0]->isEnabled && items[2]->isEnabled &&
                                !items[1]->isTicked && !items[2]->isTicked;

        if (!wellFormed)
            marks += '?';
        else if (items[0]->isTicked)
            marks += items[1]->isEnabled ? 'T' : 't';
        else
            marks += items[1]->isEnabled ? 'P' : '-';
    }

    return marks;
}

// The editor alone in a window on the display, as a host shows it.
struct EditorWindow
{
    // The window takes the editor as a child without owning it, so the rig still decides when the
    // editor dies. A test may reset the editor while this window exists, because a component
    // leaves its parent when it is destroyed.
    explicit EditorWindow (Editor& editor)
    {
        window.setSize (editor.getWidth(), editor.getHeight());
        window.addAndMakeVisible (editor);
    }

    juce::Component window;
};

// In the component's own coordinates, which is why the mouse helpers are given the component along
// with the point.
juce::Point<int> centreOf (const juce::Component& c)
{
    return c.getLocalBounds().getCentre();
}

void rightPress (DesktopMouse& mouse, juce::Component& target)
{
    mouse.press (target, centreOf (target), juce::ModifierKeys::rightButtonModifier);
    mouse.release (target, centreOf (target));
}
} // namespace

// ---- The step grid ----

TEST (KEPDrumAudioProcessorEditorGrid, HighlightsTheTrackPlayersStepsAfterEachTick)
{
    // No first block here: the speeds and lengths below must be in pattern A's holders before the
    // block that loads it, and the first tick must find the players without a step.
    PlayingEditor plugin (false);
    auto& processor = plugin.processor;

    // Tracks at speeds and lengths of their own, so that their steps part.
    const int speeds[] = {7, 8, 9, 10, 6, 7};
    const int lengths[] = {16, 5, 3, 7, 16, 11};
    for (int t = 0; t < numTracks; ++t)
    {
        setHolder (*processor.getTrackSettingHolder (0, t, 0), static_cast<float> (speeds[t]));
        setHolder (*processor.getTrackSettingHolder (0, t, 1), static_cast<float> (lengths[t]));
    }

    // Blocks rendered before each tick; none at first, when no track has a step yet.
    for (const int blocks : {0, 1, 7, 13, 40, 3, 90})
    {
        SCOPED_TRACE (blocks);
        plugin.audio.render (blocks);
        plugin.editor.timerCallback();

        for (int t = 0; t < numTracks; ++t)
        {
            // The comparison holds only if no block moves currentStep between the tick and this
            // read, so the blocks are rendered before the tick and none is asked for after it.
            const int step = processor.trackPlayers[static_cast<size_t> (t)].currentStep.load();

            if (blocks == 0)
            {
                EXPECT_EQ (step, -1);
            }

            // Both kinds of cell must follow, whichever the row shows. A step of -1 equals no k,
            // so before the first block the whole grid has to be unlit.
            for (int k = 0; k < numSteps; ++k)
            {
                EXPECT_EQ (plugin.editor.stepButtons[t][k].isCurrentStep, k == step) << t << " " << k;
                EXPECT_EQ (plugin.editor.stepSliders[t][k].isCurrentStep, k == step) << t << " " << k;
            }
        }
    }
}

TEST (KEPDrumAudioProcessorEditorGrid, BindsToThePatternTheAudioThreadSwitchesTo)
{
    // The first block has loaded pattern A, so the later change to pattern 3 is a real switch,
    // with cells already bound to the old pattern.
    PlayingEditor plugin;
    auto& processor = plugin.processor;
    auto& editor = plugin.editor;
    ASSERT_EQ (processor.currentPatternIndex.load(), 0);

    constexpr int next = 3;
    constexpr int levelLane = Editor::firstVoiceLaneId;
    const int masks[] = {0x8001, 0x00f0, 0xaaaa, 0x5555, 0x0f0f, 0xfffe};

    // The complement is cut to 16 bits, one per step: 0x8001 becomes 0x7ffe. Without the cut the
    // upper bits of the int would be set too and the value would be negative.
    for (int t = 0; t < numTracks; ++t)
    {
        setHolder (*processor.getTrackMaskHolder (next, t), static_cast<float> (masks[t]));
        // The gates shown now are the opposite of the next pattern's, so that a copy of them shows.
        setPlain (parameterOf (processor, trackId (t, " MASK")), static_cast<float> (~masks[t] & 0xffff));
    }

    // Both patterns get values in the same lane, and those of one cell differ between the two, so
    // the check after the switch cannot pass on cells still bound to pattern 0.
    fillLane (processor, levelLane, 0);
    fillLane (processor, levelLane, next);
    editor.stepLaneBox.setSelectedId (levelLane, juce::sendNotificationSync);
    pumpFor (20);
    ASSERT_TRUE (cellsShowLane (editor, levelLane, 0));

    // As a host automates it; the next block switches, and the tick comes before the gate cells
    // have followed the new masks.
    setPlain (parameterOf (processor, "PATTERN"), static_cast<float> (next));
    plugin.audio.render (1);
    ASSERT_EQ (processor.currentPatternIndex.load(), next);
    // Called directly, so the rebinding checked next has to be done by this one tick.
    editor.timerCallback();

    EXPECT_TRUE (cellsShowLane (editor, levelLane, next));
    // Bit k of the mask is step k: 0x00f0 switches on steps 4 to 7. The value cells carry the gate
    // state too, and it has to come from the new pattern although the live masks were set to the
    // opposite.
    for (int t = 0; t < numTracks; ++t)
        for (int k = 0; k < numSteps; ++k)
            EXPECT_EQ (editor.stepSliders[t][k].isStepOn, (masks[t] >> k & 1) != 0) << t << " " << k;

    // A drag on a cell writes that pattern's holder and nothing else.
    pumpFor (20);
    auto& cell = editor.stepSliders[1][5];
    auto& holder = *processor.getStepValueHolder (next, 1, 5, 0);
    // Taken after the switch has settled, so that the only difference to the snapshot after the
    // drag is what the drag wrote.
    const auto before = everyValue (processor);
    const auto heldBefore = holder.get();
    {
        // The pointer moves up 18 pixels in three moves. The scope ends the mouse helper before
        // the values are read.
        DesktopMouse mouse (editor);
        const auto from = centreOf (cell);
        mouse.drag (cell, juce::ModifierKeys::leftButtonModifier, from,
                    {from.translated (0, -6), from.translated (0, -12), from.translated (0, -18)});
    }

    EXPECT_NE (holder.get(), heldBefore);
    EXPECT_NEAR (holder.get(), cell.getValue(), tolerance);
    const auto after = everyValue (processor);
    ASSERT_EQ (after.size(), before.size());
    // Counts the entries that differ. Exactly one may, which also rules out a write to the same
    // cell of pattern 0 or to a neighbour.
    size_t changed = 0;
    for (size_t i = 0; i < after.size(); ++i)
        changed += after[i] != before[i] ? 1u : 0u;
    EXPECT_EQ (changed, 1u);
}

TEST (KEPDrumAudioProcessorEditorGrid, RebuildsAfterAStateLoadOnAnotherThread)
{
    PlayingEditor plugin;
    auto& processor = plugin.processor;
    auto& editor = plugin.editor;

    constexpr int levelLane = Editor::firstVoiceLaneId;
    constexpr int restored = 7;
    fillLane (processor, levelLane, 0);
    editor.stepLaneBox.setSelectedId (levelLane, juce::sendNotificationSync);
    ASSERT_TRUE (cellsShowLane (editor, levelLane, 0));

    // A state that selects another pattern, with values unlike all shown; its pattern A holds 0s,
    // so that cells still bound to pattern A cannot come to show them.
    KEPDrumAudioProcessor source (KEPDrumAudioProcessor::StartState::layoutDefaults);
    for (int t = 0; t < numTracks; ++t)
        for (int k = 0; k < numSteps; ++k)
        {
            setHolder (*source.getStepValueHolder (0, t, k, 0), 0.0f);
            setHolder (*source.getStepValueHolder (restored, t, k, 0), distinctValue (restored, t, k, 0));
        }
    setPlain (parameterOf (source, "PATTERN"), static_cast<float> (restored));
    juce::MemoryBlock state;
    source.getStateInformation (state);

    // The restore runs off the message thread, so the editor's components cannot be rebuilt from
    // within it; that is left to the tick below.
    AudioThread::call (
        [&] { processor.setStateInformation (state.getData(), static_cast<int> (state.getSize())); });
    editor.timerCallback();

    // The tick has taken up the flag. The editor was never told to change pattern, so showing
    // pattern 7 means it rebuilt from the restored state.
    EXPECT_FALSE (processor.stateRestored.load());
    EXPECT_TRUE (cellsShowLane (editor, levelLane, restored));
    // Checked against the formula rather than a holder: track 2, step 9 of pattern 7 must show
    // 0.32, which proves that the value came through the saved state.
    EXPECT_NEAR (editor.stepSliders[2][9].getValue(), distinctValue (restored, 2, 9, 0), tolerance);
}

TEST (KEPDrumAudioProcessorEditorGrid, AValueLaneKeepsItsValuesThroughTheGates)
{
    PlayingEditor plugin;
    auto& processor = plugin.processor;
    auto& editor = plugin.editor;

    for (const int lane :
         {Editor::delayLaneId, Editor::skipLaneId, Editor::firstVoiceLaneId, Editor::firstVoiceLaneId + 9})
    {
        SCOPED_TRACE (lane);
        fillLane (processor, lane, 0);
        editor.stepLaneBox.setSelectedId (lane, juce::sendNotificationSync);
        // Blocks run between the lane changes, so that the lane is left and shown again with the
        // engine at work.
        plugin.audio.render (2);
        ASSERT_TRUE (cellsShowLane (editor, lane, 0));

        editor.stepLaneBox.setSelectedId (Editor::gatesLaneId, juce::sendNotificationSync);
        plugin.audio.render (2);
        // A row shows one kind of cell at a time, and the other kind has empty bounds. Both are
        // checked, since a row that placed both would show them on top of each other.
        for (int t = 0; t < numTracks; ++t)
        {
            EXPECT_FALSE (editor.showsStepValues[static_cast<size_t> (t)]);
            EXPECT_TRUE (editor.stepSliders[t][0].getBounds().isEmpty());
            EXPECT_FALSE (editor.stepButtons[t][0].getBounds().isEmpty());
        }

        // Nothing refills the lane before this, so the values shown now must have survived in the
        // holders. The single holder is compared with the formula because cells and holders that
        // had changed together would still agree with each other.
        editor.stepLaneBox.setSelectedId (lane, juce::sendNotificationSync);
        EXPECT_TRUE (cellsShowLane (editor, lane, 0));
        EXPECT_FLOAT_EQ (laneHolder (processor, lane, 0, 4, 11).get(), distinctValue (0, 4, 11, lane));
        EXPECT_TRUE (editor.stepButtons[0][0].getBounds().isEmpty());
    }
}

TEST (KEPDrumAudioProcessorEditorGrid, ARightClickOnAKnobShowsItsLaneInEveryRow)
{
    PlayingEditor plugin;
    auto& processor = plugin.processor;
    auto& editor = plugin.editor;

    // One past the first voice lane, which is step value index 1; the direct holder calls below
    // use that index.
    constexpr int panLane = Editor::firstVoiceLaneId + 1;
    fillLane (processor, panLane, 0);
    DesktopMouse mouse (editor);

    rightPress (mouse, editor.panKnobs[2]);
    // The click lands on track 2's knob, but the wait is for track 5, as the lane must change in
    // every row and not just the clicked one.
    ASSERT_TRUE (pumpUntil ([&] { return editor.showsStepValues[5]; }, 1000));
    EXPECT_EQ (editor.stepLaneBox.getSelectedId(), panLane);
    EXPECT_EQ (editor.stepLaneBox.getText(), "Pan");
    EXPECT_TRUE (cellsShowLane (editor, panLane, 0));

    // Bound both ways: a cell's move reaches its pan holder.
    editor.stepSliders[4][9].setValue (0.37, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.getStepValueHolder (0, 4, 9, 1)->get(), 0.37f);

    // The same lane again rebuilds nothing: a holder set behind the cell's back stays unshown.
    auto& holder = *processor.getStepValueHolder (0, 0, 0, 1);
    // The shown value is kept before the holder changes silently to 0.99. A rebuild would read the
    // holder and move the cell, so an exactly equal value means there was none. The last check
    // makes sure the cell did not show 0.99 to begin with, when the test would prove nothing.
    const auto shown = editor.stepSliders[0][0].getValue();
    setHolder (holder, 0.99f);
    rightPress (mouse, editor.panKnobs[2]);
    pumpFor (100);
    EXPECT_EQ (editor.stepLaneBox.getSelectedId(), panLane);
    EXPECT_EQ (editor.stepSliders[0][0].getValue(), shown);
    EXPECT_NE (shown, 0.99);
}

// ---- Menus ----

TEST (KEPDrumAudioProcessorEditorMenus, TicksAndPasteFollowCopiesAndOutliveTheEditor)
{
    EditorRig rig;

    // The steps build on each other: each starts from the clipboards and ticks the ones before it
    // left behind. A null act only looks, and reopen replaces the editor first.
    struct Step
    {
        const char* what;
        std::function<void (Editor&)> act;
        bool reopen;
        const char* voiceMarks;
        const char* patternMarks;
    };

    // The member pointer is applied to the editor passed at the time of the call, so the same step
    // works on an editor opened later. Capturing a button instead would leave a dangling reference
    // after the reopening.
    const auto chooseOn = [] (auto member, int index, const char* text)
    {
        return [member, index, text] (Editor& e)
        { choose ((e.*member)[static_cast<size_t> (index)].popupMenu, text); };
    };
    const auto voice = &Editor::voiceMenuButtons;
    const auto pattern = &Editor::patternButtons;

    // A copy ticks its own source, unticks the earlier one and enables "Paste" in every menu of
    // its kind, leaving the other kind alone. A paste changes no mark. After the reopening the
    // ticks are gone but "Paste" stays enabled, since the clipboards belong to the processor and
    // the ticks do not.
    const Step steps[] = {
        {"opened", nullptr, false, "------", "----------------"},
        {"voice 3 copied", chooseOn (voice, 2, "Copy"), false, "PPTPPP", "----------------"},
        {"voice 5 copied", chooseOn (voice, 4, "Copy"), false, "PPPPTP", "----------------"},
        {"pattern C copied", chooseOn (pattern, 2, "Copy"), false, "PPPPTP", "PPTPPPPPPPPPPPPP"},
        {"pasted into voice 1 and pattern A",
         [&] (Editor& e)
         {
             chooseOn (voice, 0, "Paste") (e);
             chooseOn (pattern, 0, "Paste") (e);
         },
         false, "PPPPTP", "PPTPPPPPPPPPPPPP"},
        {"reopened", nullptr, true, "PPPPPP", "PPPPPPPPPPPPPPPP"},
        {"pattern P copied in the new editor", chooseOn (pattern, 15, "Copy"), false, "PPPPPP",
         "PPPPPPPPPPPPPPPT"},
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);

        if (step.reopen)
        {
            rig.editor.reset();
            rig.openEditor();
        }

        if (step.act != nullptr)
            step.act (*rig.editor);

        EXPECT_EQ (menuMarks (rig.editor->voiceMenuButtons), step.voiceMarks);
        EXPECT_EQ (menuMarks (rig.editor->patternButtons), step.patternMarks);
    }
}

TEST (KEPDrumAudioProcessorEditorMenus, ClearingAnotherPatternLeavesTheLoadedOneAlone)
{
    PlayingEditor plugin;
    auto& processor = plugin.processor;
    auto& editor = plugin.editor;

    constexpr int cleared = 2;
    fillTrackValues (processor, Signature::crafted (1));
    for (int lane = Editor::delayLaneId; lane < Editor::firstVoiceLaneId + 10; ++lane)
        fillLane (processor, lane, cleared);
    // Step value index 10 lies beyond the ten voice lanes filled above, so it is set by hand;
    // otherwise the count of non-zero values below would say nothing about it.
    for (int t = 0; t < numTracks; ++t)
        for (int k = 0; k < numSteps; ++k)
            setHolder (*processor.getStepValueHolder (cleared, t, k, 10), 1.0f);

    // Pattern A's holders were rewritten silently while its live values stayed as loaded. Where
    // the two differ, a reload of A would change the live values and a store into A would change
    // the holders, so the two comparisons catch either.
    auto expected = Signature::ofHolders (processor);
    const auto live = Signature::live (processor);
    // A cleared track has mask 0, speed 7 and length 8.
    for (auto& track : expected.tracks[cleared])
        track = {0, 7, 8};

    choose (editor.patternButtons[cleared].popupMenu, "Clear");
    EXPECT_EQ (processor.currentPatternIndex.load(), 0);
    pumpFor (20);
    plugin.audio.render (1);

    // A raised flag would mean that the clear asked for a reload although another pattern is
    // loaded.
    EXPECT_FALSE (processor.patternChanged.load()) << "reloaded";
    EXPECT_EQ (processor.currentPatternIndex.load(), 0);
    EXPECT_TRUE (Signature::live (processor) == live);
    EXPECT_TRUE (Signature::ofHolders (processor) == expected);

    // Clear zeroes the step values but leaves the delay and skip lanes as they were, so those two
    // are compared with what fillLane wrote.
    int nonZeroValues = 0;
    for (int t = 0; t < numTracks; ++t)
        for (int s = 0; s < numSteps; ++s)
        {
            for (int k = 0; k < KEPDrumAudioProcessor::numStepValues; ++k)
                nonZeroValues += processor.getStepValueHolder (cleared, t, s, k)->get() != 0.0f ? 1 : 0;

            EXPECT_FLOAT_EQ (processor.getStepTimeHolder (cleared, t, s)->get(),
                             distinctValue (cleared, t, s, Editor::delayLaneId));
            EXPECT_FLOAT_EQ (processor.getStepSkipHolder (cleared, t, s)->get(),
                             distinctValue (cleared, t, s, Editor::skipLaneId));
        }
    EXPECT_EQ (nonZeroValues, 0);
}

// Reloaded at once, before any block: edits made before the next block belong to the new values.
TEST (KEPDrumAudioProcessorEditorMenus, ClearAndPasteOfTheLoadedPatternReloadItAtOnce)
{
    constexpr int copied = 4;

    for (const juce::String item : {"Clear", "Paste"})
    {
        SCOPED_TRACE (item);
        PlayingEditor plugin;
        auto& processor = plugin.processor;
        auto& editor = plugin.editor;

        const auto crafted = Signature::crafted (1);
        fillTrackValues (processor, crafted);
        // Copied before the live values change; pattern E is not the loaded one, so the clipboard
        // gets its crafted values.
        choose (editor.patternButtons[copied].popupMenu, "Copy");

        // Live values of the loaded pattern that no holder holds: their masks lack the crafted top bit.
        for (int t = 0; t < numTracks; ++t)
        {
            setPlain (parameterOf (processor, trackId (t, " MASK")), static_cast<float> (0x0120 + t));
            setPlain (parameterOf (processor, trackId (t, " SPEED")), 2.0f);
            setPlain (parameterOf (processor, trackId (t, " LENGTH")), static_cast<float> (3 + t));
        }
        pumpFor (20);

        // From here the messages, a tick and a block each get their chance to bring the old live
        // values back. The live values, the controls and the holders must still agree on the new
        // ones afterwards.
        choose (editor.patternButtons[0].popupMenu, item);
        ASSERT_EQ (processor.currentPatternIndex.load(), 0);
        pumpFor (20);
        editor.timerCallback();
        pumpFor (50);
        plugin.audio.render (1);
        ASSERT_EQ (processor.currentPatternIndex.load(), 0);

        // Only pattern A may differ from the crafted set: it takes pattern E's tracks on a paste
        // and the cleared values otherwise.
        auto expectedHolders = crafted;
        for (int t = 0; t < numTracks; ++t)
        {
            const auto track =
                item == "Paste" ? crafted.tracks[copied][static_cast<size_t> (t)] : Signature::Track{0, 7, 8};
            expectedHolders.tracks[0][static_cast<size_t> (t)] = track;
            EXPECT_TRUE (Signature::live (processor)[static_cast<size_t> (t)] == track) << t;
            // Speeds count from 1 and the name table from 0, so the cleared speed 7 shows entry 6.
            EXPECT_EQ (editor.speedBoxes[t].getText(), TrackSpeedNames[track.speed - 1]) << t;

            for (int k = 0; k < numSteps; ++k)
                EXPECT_EQ (editor.stepButtons[t][k].getToggleState(), (track.mask >> k & 1) != 0)
                    << t << " " << k;
        }
        EXPECT_TRUE (Signature::ofHolders (processor) == expectedHolders);
    }
}

TEST (KEPDrumAudioProcessorEditorMenus, AClearOfTheLoadedPatternRacingASwitchStaysCleared)
{
    PlayingEditor plugin (false, 32);
    auto& processor = plugin.processor;
    auto& editor = plugin.editor;
    auto& selection = parameterOf (processor, "PATTERN");

    // Writes through rewritePattern, as the audio thread may be using the pattern. The mask, speed
    // 3 and length 5 all differ from the cleared 0, 7 and 8, so a value that comes back is noticed
    // in whichever field it is.
    const auto refill = [&] (int pattern)
    {
        processor.rewritePattern (pattern,
                                  [&]
                                  {
                                      for (int t = 0; t < numTracks; ++t)
                                          setTrackHolders (processor, pattern, t, {0x8421 + t, 3, 5});
                                  });
    };

    for (int i = 0; i < 60; ++i)
    {
        SCOPED_TRACE (i);
        // Both patterns are refilled in each round, so a clear from an earlier round cannot make
        // this one pass.
        refill (0);
        refill (1);
        plugin.audio.render (1);

        // A host automating the selection from its audio thread, one switch a block.
        plugin.audio.start (
            [&] (int block)
            { selection.setValueNotifyingHost (selection.convertTo0to1 (static_cast<float> (block % 2))); });
        // Waits for one to four blocks, in turn over the rounds, so that the clear meets the
        // switching at different points.
        plugin.audio.waitForBlocks (1 + i % 4);
        // The audio thread may switch again between this read and the clear, which is the race
        // under test. The index is kept because the checks must look at the pattern that was
        // cleared, not at the one loaded later. A negative index means that none is loaded, and
        // the round ends without a check.
        const int loaded = processor.currentPatternIndex.load();
        if (loaded >= 0)
            choose (editor.patternButtons[static_cast<size_t> (loaded)].popupMenu, "Clear");
        plugin.audio.waitForBlocks (3);
        plugin.audio.stop();

        if (loaded < 0)
            continue;

        // Stores the live values once more before looking: had old ones outlived the clear, they
        // would now be written over the cleared holders.
        processor.storeLiveTrackValues();
        for (int t = 0; t < numTracks; ++t)
        {
            ASSERT_EQ (processor.getTrackMaskHolder (loaded, t)->get(), 0.0f) << loaded << " " << t;
            ASSERT_EQ (processor.getTrackSettingHolder (loaded, t, 0)->get(), 7.0f) << loaded << " " << t;
            ASSERT_EQ (processor.getTrackSettingHolder (loaded, t, 1)->get(), 8.0f) << loaded << " " << t;
        }

        // The posted pattern clicks and the attachments' updates, before the next round.
        pumpFor (2);
    }
}

TEST (KEPDrumAudioProcessorEditorMenus, ClosingWithAMenuOpenLeavesNoMenuAndNoLiveAction)
{
    EditorRig rig;
    auto& processor = *rig.processor;
    EditorWindow host (*rig.editor);
    DesktopMouse mouse (host.window);

    // Opens a real menu window, so that the editor is closed while one of its menus is on display.
    rightPress (mouse, rig.editor->patternButtons[2]);
    ASSERT_EQ (openMenuWindows().size(), 1u);

    // Chosen items whose actions the framework has posted but not yet run.
    std::vector<std::function<void()>> posted;
    // The copies outlive the buttons and menus they come from, so they can still be run after the
    // editor has gone.
    for (const char* text : {"Copy", "Paste", "Clear"})
    {
        posted.push_back (actionOf (rig.editor->patternButtons[2].popupMenu, text));
        posted.push_back (actionOf (rig.editor->voiceMenuButtons[1].popupMenu, text));
    }

    const auto before = everyValue (processor);
    rig.editor.reset();

    EXPECT_TRUE (pumpUntil ([] { return openMenuWindows().empty(); }, 1000));
    // Each action must still be callable and do nothing. An invalid clipboard shows that "Copy"
    // had no effect, unchanged values show the same for "Paste" and "Clear", and the pump
    // afterwards lets deferred work surface first.
    for (auto& action : posted)
    {
        ASSERT_TRUE (action != nullptr);
        action();
    }
    pumpFor (50);

    EXPECT_FALSE (processor.patternClipboard.isValid());
    EXPECT_FALSE (processor.voiceClipboard.isValid());
    EXPECT_EQ (everyValue (processor), before);
    closeAllMenus();
}

TEST (KEPDrumAudioProcessorEditorMenus, TheEditorThatStaysKeepsItsLookForItsMenus)
{
    // Both orders matter. Closing the later editor must hand the default look back to the earlier
    // one, and closing the earlier must not take it from the later.
    for (const int closed : {1, 0})
    {
        SCOPED_TRACE (closed == 1 ? "the later one closed" : "the earlier one closed");
        std::array<EditorRig, 2> rigs;
        rigs[static_cast<size_t> (closed)].editor.reset();
        auto& staying = *rigs[static_cast<size_t> (1 - closed)].editor;

        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &staying.peloraLookAndFeel);
        {
            // The scope ends the window and the mouse before the editor they refer to is closed.
            EditorWindow host (staying);
            DesktopMouse mouse (host.window);
            rightPress (mouse, staying.voiceMenuButtons[3]);
            const auto menus = openMenuWindows();
            ASSERT_EQ (menus.size(), 1u);
            EXPECT_EQ (&menus.front()->getLookAndFeel(), &staying.peloraLookAndFeel);

            // Away from the pointer at the menu's top left, where no item is highlighted.
            const auto image = renderComponent (*menus.front());
            EXPECT_TRUE (pixelIs (image, image.getWidth() - 2, image.getHeight() - 2, Palette::colour22));
            closeAllMenus();
        }

        rigs[static_cast<size_t> (1 - closed)].editor.reset();
        // With both editors closed the default must no longer be an editor's look, whose object
        // went with its editor. After the reset above, staying must not be used.
        EXPECT_EQ (dynamic_cast<PeloraLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }
}

TEST (KEPDrumAudioProcessorEditorMenus, ClosingStoresTheLiveSpeedsAndLengthsIntoTheLoadedPattern)
{
    struct Case
    {
        const char* what;
        bool loaded;
        bool clearedBeforeClosing;
    };

    // Three outcomes of closing: the live speeds and lengths are stored, there is no pattern to
    // store them into, or the clear has already settled the holders and the earlier live values
    // must not return.
    for (const auto& c : {Case{"pattern A loaded", true, false}, Case{"no pattern loaded yet", false, false},
                          Case{"pattern A cleared, no block since", true, true}})
    {
        SCOPED_TRACE (c.what);
        PlayingEditor plugin (c.loaded);
        auto& processor = plugin.processor;

        for (int t = 0; t < numTracks; ++t)
        {
            setPlain (parameterOf (processor, trackId (t, " SPEED")), static_cast<float> (1 + t));
            setPlain (parameterOf (processor, trackId (t, " LENGTH")), static_cast<float> (10 + t));
        }
        if (c.clearedBeforeClosing)
            choose (plugin.editor.patternButtons[0].popupMenu, "Clear");
        pumpFor (20);

        // Read just before closing, so the closing alone accounts for a difference. In the first
        // case track 2 is expected with speed 3 and length 12, its mask unchanged.
        auto expected = Signature::ofHolders (processor);
        if (c.loaded && !c.clearedBeforeClosing)
            for (int t = 0; t < numTracks; ++t)
                expected.tracks[0][static_cast<size_t> (t)] = {
                    expected.tracks[0][static_cast<size_t> (t)].mask, 1 + t, 10 + t};

        plugin.rig.editor.reset();
        EXPECT_TRUE (Signature::ofHolders (processor) == expected);
    }
}
