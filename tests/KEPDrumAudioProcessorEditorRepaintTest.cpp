// What the editor's window shows on the display while the transport plays and after its menus
// close, read back from the display server and compared with a fresh paint of the same state; and
// which parts of the window a step change repaints.

#include "editor/KEPDrumAudioProcessorEditor.h"
#include "support/AudioThread.h"
#include "support/DisplayLock.h"
#include "support/MessagePump.h"
#include "support/WindowScreenshot.h"
#include "support/WrapperTypeScope.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace
{
using Editor = KEPDrumAudioProcessorEditor;

constexpr int numTracks = Editor::numVoices;
constexpr int numSteps = Editor::numSteps;
constexpr int gatesLane = 1;
constexpr int levelLane = 4;

// The editor, handing each of its paints' graphics to a probe first: its clip is the area that
// the paint covers.
struct ClipNotingEditor : Editor
{
    using Editor::Editor;

    void paint (juce::Graphics& g) override
    {
        if (noting && onPaint != nullptr)
            onPaint (g);

        Editor::paint (g);
    }

    std::function<void (juce::Graphics&)> onPaint;
    bool noting = false;
};

// The editor in its own window on the display, with a host's audio thread, the track players at
// speeds and lengths of their own so that their steps part, and the window painted whole once the
// first block has loaded pattern A and every frequency label has gone back to its caption.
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
        editor.stepLaneBox.setSelectedId (lane, juce::sendNotificationSync);
        audio.render (1);
        editor.addToDesktop (0);
        editor.setVisible (true);
        pumpUntil ([this] { return labelsSettled(); }, 3000);
        editor.repaint();
        pumpFor (100);
    }

    ~ShownEditor() { editor.removeFromDesktop(); }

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
};

// Pixels whose colour differs, and the box around them.
testing::AssertionResult sameImage (const juce::Image& shown, const juce::Image& painted)
{
    if (!shown.isValid() || shown.getBounds() != painted.getBounds())
        return testing::AssertionFailure() << "no picture of the window at its size";

    int pixels = 0;
    juce::Rectangle<int> area;

    for (int y = 0; y < painted.getHeight(); ++y)
        for (int x = 0; x < painted.getWidth(); ++x)
            if (shown.getPixelAt (x, y).getARGB() != painted.getPixelAt (x, y).withAlpha (1.0f).getARGB())
            {
                ++pixels;
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({x, y, 1, 1});
            }

    if (pixels == 0)
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << pixels << " pixels differ, within " << area.toString();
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
                sameImage (screenshotOf (shown.editor),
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
            std::vector<juce::Rectangle<int>> painted;
            std::vector<juce::Rectangle<int>> paintedOutsideCells;
            std::vector<juce::Rectangle<int>> cells;
            std::vector<bool> cellPainted (numTracks * numSteps, false);

            for (int t = 0; t < numTracks; ++t)
                for (int k = 0; k < numSteps; ++k)
                    cells.push_back (shown.cell (t, k).getBounds());

            // What each paint covers: the cells, and the window around them.
            editor.noting = true;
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
            editor.noting = false;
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
