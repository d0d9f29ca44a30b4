#include "PluginHost.h"

#include <gtest/gtest.h>

// Under Wine the host tests run without a display, where no editor opens.
#if !JUCE_WINDOWS

#include "support/CapturedStandardError.h"
#include "support/DisplayLock.h"
#include "support/MessagePump.h"
#include "support/ScriptedPlayHead.h"

#include <atomic>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int va808 = 13;

// The hosted editor in a window of its own, as a DAW shows it: the framework's host passes a
// resize on to the plug-in only while the editor is on the desktop.
class EditorWindow
{
public:
    explicit EditorWindow (juce::AudioPluginInstance& instance)
        : editor (instance.createEditorIfNeeded()), window ("Tuvak Pelora", juce::Colours::black, 0)
    {
        if (editor == nullptr)
        {
            ADD_FAILURE() << "the plug-in opened no editor";
            return;
        }

        window.setContentOwned (editor, true);
        window.setVisible (true);
        // The plug-in attaches its view and paints from the host's run loop.
        pumpFor (30);
    }

    // What a host does when the user drags its window to a size: the size it ends up with.
    juce::Rectangle<int> resizeTo (int width, int height)
    {
        editor->setSize (width, height);
        pumpFor (10);
        return editor->getLocalBounds();
    }

private:
    DisplayLock displayLock;

public:
    juce::AudioProcessorEditor* const editor;

private:
    juce::DocumentWindow window;
};

void expectNoPluginAssertion (CapturedStandardError& pluginLog)
{
    const auto log = pluginLog.finish();
    EXPECT_FALSE (log.contains ("JUCE Assertion failure")) << log;
}

juce::MemoryBlock stateOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    return state;
}
} // namespace

// The plug-in's wrapper keeps a host's resize to 4:3 within the editor's limits, 821 x 616 to
// 1706 x 1279: a shape too wide keeps its height, one too tall its width, a side past a limit is
// clamped first, and a fractional side is rounded up to whole pixels.
TEST (PluginEditor, OpensAtItsSizeAndKeepsItsShapeWhenTheHostResizes)
{
    struct Resize
    {
        int width;
        int height;
        juce::Rectangle<int> kept;
    };

    const Resize resizes[] = {
        {1264, 948, {1264, 948}},   {1400, 802, {1070, 802}}, // 802 * 4 / 3 = 1069.3
        {900, 1000, {900, 675}},    {500, 1200, {822, 616}},  // 616 high, the least, needs 821.3 wide
        {3000, 2000, {1706, 1279}}, {1069, 802, {1069, 802}},
    };

    auto instance = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());
    CapturedStandardError pluginLog;

    {
        EditorWindow shown (*instance);
        ASSERT_NE (shown.editor, nullptr);
        EXPECT_EQ (shown.editor->getLocalBounds(), juce::Rectangle<int> (1069, 802));

        for (const auto& resize : resizes)
            EXPECT_EQ (shown.resizeTo (resize.width, resize.height), resize.kept)
                << resize.width << " x " << resize.height;
    }

    expectNoPluginAssertion (pluginLog);
}

// A host's audio thread plays on while the editor is closed and opened again and the host loads
// states. The framework's host asserts unless a state load comes from its message thread (as the
// plug-in format asks), so loads happen here between the openings and while the editor is open.
TEST (PluginEditor, ReopensTwentyTimesWhileTheHostPlaysAndLoadsStates)
{
    auto instance = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (instance, nullptr);
    const auto defaults = stateOf (*instance);
    instance->setCurrentProgram (va808);
    const auto program = stateOf (*instance);

    ScriptedPlayHead head (120.0, 0.0, true);
    instance->setPlayHead (&head);
    instance->prepareToPlay (sampleRate, blockSize);
    CapturedStandardError pluginLog;

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (instance->getTotalNumOutputChannels(), blockSize);
            juce::MidiBuffer midi;

            while (!stop.load())
            {
                buffer.clear();
                instance->processBlock (buffer, midi);
                head.advance (blockSize, sampleRate);
                blocks.fetch_add (1);
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    const auto load = [&instance] (const juce::MemoryBlock& state)
    { instance->setStateInformation (state.getData(), static_cast<int> (state.getSize())); };
    // A few blocks on the audio thread meanwhile, so that each step overlaps playing.
    const auto playSome = [&blocks]
    {
        const int from = blocks.load();
        return pumpUntil ([&] { return blocks.load() >= from + 3; });
    };

    for (int cycle = 0; cycle < 20; ++cycle)
    {
        {
            EditorWindow shown (*instance);
            ASSERT_NE (shown.editor, nullptr) << cycle;
            EXPECT_EQ (shown.editor->getLocalBounds(), juce::Rectangle<int> (1069, 802)) << cycle;
            load (cycle % 2 == 0 ? program : defaults);
            EXPECT_TRUE (playSome()) << cycle;
        }

        load (cycle % 2 == 0 ? defaults : program);
        EXPECT_TRUE (playSome()) << cycle;
    }

    stop.store (true);
    audio.join();
    instance->releaseResources();
    instance->setPlayHead (nullptr);
    expectNoPluginAssertion (pluginLog);
}

#endif
