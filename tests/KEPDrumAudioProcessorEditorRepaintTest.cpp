// What the editor's window shows on the display while the transport plays and after its menus
// close, read back from the display server and compared with a fresh paint of the same state; and
// which parts of the window a step change repaints.

#include "editor/KEPDrumAudioProcessorEditor.h"
#include "support/AudioThread.h"
#include "support/DisplayLock.h"
#include "support/DisplayServer.h"
#include "support/MessagePump.h"
#include "support/OpenMenus.h"
#include "support/WrapperTypeScope.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
using Editor = KEPDrumAudioProcessorEditor;

constexpr int numTracks = Editor::numVoices;
constexpr int numSteps = Editor::numSteps;
constexpr int gatesLane = 1;
constexpr int levelLane = 4;

// The editor, counting its paints of the whole window and handing each paint's graphics to a
// probe first: its clip is the area that the paint covers.
struct ClipNotingEditor : Editor
{
    using Editor::Editor;

    void paint (juce::Graphics& g) override
    {
        if (g.getClipBounds() == getLocalBounds())
            ++wholePaints;

        if (onPaint != nullptr)
            onPaint (g);

        Editor::paint (g);
    }

    std::function<void (juce::Graphics&)> onPaint;
    int wholePaints = 0;
};

// A host's top-level window, holding the editor at its origin so that the window's repaints of the
// editor are placed as a paint of the editor alone is: the framework's top-level windows handle
// menus and focus as the hosts' and the standalone application's windows do.
struct HostWindow : juce::TopLevelWindow
{
    HostWindow() : juce::TopLevelWindow ("Tuvak Pelora", true) {}

    // Opaque, as every top-level window is; the editor covers it whole.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

// The editor in a host's top-level window on the display, with a host's audio thread, the track
// players at speeds and lengths of their own so that their steps part (track 6 at length 1 stays
// on its step), and the window painted whole once the first block has loaded pattern A and every
// frequency label has gone back to its caption.
struct ShownEditor
{
    explicit ShownEditor (int lane)
    {
        const int speeds[] = {7, 8, 9, 10, 6, 7};
        const int lengths[] = {16, 5, 3, 7, 16, 1};

        for (int t = 0; t < numTracks; ++t)
        {
            processor.getTrackSettingHolder (0, t, 0)->setValueNotifyingHost (
                processor.getTrackSettingHolder (0, t, 0)->convertTo0to1 (static_cast<float> (speeds[t])));
            processor.getTrackSettingHolder (0, t, 1)->setValueNotifyingHost (
                processor.getTrackSettingHolder (0, t, 1)->convertTo0to1 (static_cast<float> (lengths[t])));
        }

        pumpFor (20);
        // The pointer away from the window, where no control shows it over itself.
        DisplayServer::moveTo ({editor.getWidth() + 20, editor.getHeight() + 20});
        editor.stepLaneBox.setSelectedId (lane, juce::sendNotificationSync);
        audio.render (1);
        window.setSize (editor.getWidth(), editor.getHeight());
        window.addAndMakeVisible (editor);
        window.setVisible (true);
        // Painted whole as the window first shows, and once more when all has settled; each time
        // the paint has been asked for and done before the next step.
        pumpUntil ([this] { return editor.wholePaints > 0 && labelsSettled(); }, 5000);
        const int paintsBefore = editor.wholePaints;
        editor.repaint();
        pumpUntil ([this, paintsBefore] { return editor.wholePaints > paintsBefore; }, 5000);
        pumpFor (100);
    }

    ~ShownEditor() { window.setVisible (false); }

    bool labelsSettled() const
    {
        for (int v = 0; v < Editor::numVoices; ++v)
            if (editor.startLabels[v].isTimerRunning() || editor.endLabels[v].isTimerRunning())
                return false;

        return !processor.patternChanged.load();
    }

    std::array<int, numTracks> steps() const
    {
        std::array<int, numTracks> s{};

        for (int t = 0; t < numTracks; ++t)
            s[static_cast<size_t> (t)] = processor.trackPlayers[static_cast<size_t> (t)].currentStep.load();

        return s;
    }

    // Blocks on the host's thread, then the editor's ticks and the display's repaints after them.
    void play (int blocks)
    {
        audio.render (blocks);
        pumpFor (100);
    }

    juce::Component& cell (int t, int k)
    {
        return editor.showsStepValues[t] ? static_cast<juce::Component&> (editor.stepSliders[t][k])
                                         : static_cast<juce::Component&> (editor.stepButtons[t][k]);
    }

    WrapperTypeScope wrapperScope{juce::AudioProcessor::wrapperType_VST3};
    DisplayLock display;
    KEPDrumAudioProcessor processor;
    ClipNotingEditor editor{processor};
    AudioThread audio{processor};
    HostWindow window;
};

// The picture on the display against a fresh paint: no channel of any pixel further apart than
// the tolerance.
testing::AssertionResult sameImage (const juce::Image& shown, const juce::Image& painted, int tolerance = 0)
{
    if (!shown.isValid() || shown.getBounds() != painted.getBounds())
        return testing::AssertionFailure() << "no picture of the window at its size";

    int pixels = 0;
    int largest = 0;
    juce::Rectangle<int> area;

    for (int y = 0; y < painted.getHeight(); ++y)
        for (int x = 0; x < painted.getWidth(); ++x)
        {
            const auto a = shown.getPixelAt (x, y);
            const auto b = painted.getPixelAt (x, y);
            const int difference =
                juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                            std::abs (a.getBlue() - b.getBlue()));

            if (difference > tolerance)
            {
                ++pixels;
                largest = juce::jmax (largest, difference);
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({x, y, 1, 1});
            }
        }

    if (pixels == 0)
        return testing::AssertionSuccess();

    return testing::AssertionFailure()
           << pixels << " pixels differ by up to " << largest << ", within " << area.toString();
}
} // namespace

// While the transport plays, the window shows after every tick what a paint of the whole window
// shows, in the gates lane and in a value lane.
TEST (KEPDrumAudioProcessorEditorRepaint, WhilePlayingTheWindowShowsWhatAWholePaintShows)
{
    for (const int lane : {gatesLane, levelLane})
    {
        SCOPED_TRACE (lane == gatesLane ? "gates" : "level");
        ShownEditor shown (lane);

        // Blocks of 512 at 48 kHz; a step at x4 and 120 BPM takes 11.7 of them.
        for (const int blocks : {1, 3, 12, 7, 25, 2, 40, 11, 5, 90})
        {
            SCOPED_TRACE (blocks);
            shown.play (blocks);
            EXPECT_TRUE (
                sameImage (DisplayServer::screenshotOf (shown.editor),
                           shown.editor.createComponentSnapshot (shown.editor.getLocalBounds(), true, 1.0f)));
        }
    }
}

// A step change repaints the cells whose highlight it moves and nothing else of the window.
TEST (KEPDrumAudioProcessorEditorRepaint, AStepChangeRepaintsOnlyTheCellsItMoves)
{
    for (const int lane : {gatesLane, levelLane})
    {
        SCOPED_TRACE (lane == gatesLane ? "gates" : "level");
        ShownEditor shown (lane);
        auto& editor = shown.editor;
        const auto everything = editor.getLocalBounds();
        int moved = 0;

        for (const int blocks : {3, 12, 7, 25, 40})
        {
            SCOPED_TRACE (blocks);
            const auto before = shown.steps();
            std::vector<juce::Rectangle<int>> paintedOutsideCells;
            std::vector<juce::Rectangle<int>> cells;
            std::vector<bool> cellPainted (numTracks * numSteps, false);

            for (int t = 0; t < numTracks; ++t)
                for (int k = 0; k < numSteps; ++k)
                    cells.push_back (shown.cell (t, k).getBounds());

            // What each paint covers: the cells, and the window around them.
            editor.onPaint = [&] (juce::Graphics& g)
            {
                juce::RectangleList<int> rest (everything);

                for (size_t i = 0; i < cells.size(); ++i)
                {
                    if (g.clipRegionIntersects (cells[i]))
                        cellPainted[i] = true;

                    rest.subtract (cells[i]);
                }

                for (const auto& r : rest)
                    if (g.clipRegionIntersects (r))
                        paintedOutsideCells.push_back (r);
            };
            shown.play (blocks);
            editor.onPaint = nullptr;
            const auto after = shown.steps();

            EXPECT_TRUE (paintedOutsideCells.empty()) << paintedOutsideCells.front().toString();

            for (int t = 0; t < numTracks; ++t)
                for (int k = 0; k < numSteps; ++k)
                {
                    const auto ti = static_cast<size_t> (t);
                    const bool highlightMoved =
                        before[ti] != after[ti] && (k == before[ti] || k == after[ti]);
                    EXPECT_EQ (cellPainted[static_cast<size_t> (t * numSteps + k)], highlightMoved)
                        << "track " << t << " step " << k << ", highlight " << before[ti] << " -> "
                        << after[ti];
                    moved += highlightMoved ? 1 : 0;
                }
        }

        EXPECT_GT (moved, 0);
    }
}

// A menu's item chosen through the display server, as a user picks it: 300 ms later the window
// shows what a fresh paint shows, nothing of the menu that was over it. The menus of the step
// lane, a speed box, a pattern button and a voice button; the copies and the clear of a pattern
// not loaded repaint nothing of the window themselves.
TEST (KEPDrumAudioProcessorEditorRepaint, AChosenMenuItemLeavesNothingOfTheMenuOnScreen)
{
    struct Case
    {
        const char* what;
        std::function<juce::Component&(Editor&)> opener;
        int button;
        size_t item;
    };

    const Case cases[] = {
        {"lane box, Level", [] (Editor& e) -> juce::Component& { return e.stepLaneBox; }, 1, 3},
        {"speed box of track 1, x1", [] (Editor& e) -> juce::Component& { return e.speedBoxes[0]; }, 1, 2},
        {"pattern D, Copy", [] (Editor& e) -> juce::Component& { return e.patternButtons[3]; }, 3, 0},
        {"pattern C, Clear", [] (Editor& e) -> juce::Component& { return e.patternButtons[2]; }, 3, 2},
        {"voice 3, Copy", [] (Editor& e) -> juce::Component& { return e.voiceMenuButtons[2]; }, 3, 0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ShownEditor shown (gatesLane);
        auto& editor = shown.editor;
        auto& opener = c.opener (editor);

        // The pointer moved onto a target as a user's moves, resting there a moment.
        const auto pointAt = [] (juce::Component& target)
        {
            const auto centre = target.localPointToGlobal (target.getLocalBounds().getCentre());

            for (const auto step : {juce::Point<int> (-6, 0), juce::Point<int> (-3, 0), juce::Point<int>()})
            {
                if (!DisplayServer::moveTo (centre + step))
                    return false;

                pumpFor (60);
            }

            return true;
        };

        ASSERT_TRUE (pointAt (opener));
        ASSERT_TRUE (DisplayServer::press (c.button));
        pumpFor (100);
        ASSERT_TRUE (DisplayServer::release (c.button));
        ASSERT_TRUE (pumpUntil ([] { return openMenuWindows().size() == 1; }, 2000));
        // The framework takes no choice in the first moments after a menu opens.
        pumpFor (400);

        auto* menu = openMenuWindows().front();
        std::vector<juce::Component*> items;
        for (auto* child : menu->getChildren())
            if (child->isVisible() && child->getHeight() > 0)
                items.push_back (child);
        ASSERT_LT (c.item, items.size());

        auto& item = *items[c.item];
        // The item under the pointer is taken with the return key, as the framework's menus offer:
        // the same choice as a click, which the framework's menus follow by polling the pointer
        // and so miss now and then when the button events come from the server this fast.
        ASSERT_TRUE (pointAt (item));
        ASSERT_TRUE (DisplayServer::typeKey ("Return"));
        ASSERT_TRUE (pumpUntil ([] { return openMenuWindows().empty(); }, 2000));
        pumpFor (300);

        // Repaints of a part of the window (the boxes' own) place anti-aliased edges a few levels
        // apart from a paint of the whole; a menu left on screen differs by far more.
        EXPECT_TRUE (sameImage (DisplayServer::screenshotOf (editor),
                                editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f), 4));
    }
}
