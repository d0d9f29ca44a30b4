#include "PluginHost.h"
#include "support/BlockRenderer.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int heist = 9;

juce::String plainText (juce::AudioPluginInstance& instance, const juce::String& name)
{
    auto* parameter = PluginHost::findParameter (instance, name);
    return parameter != nullptr ? parameter->getText (parameter->getValue(), 100) : juce::String();
}

juce::MemoryBlock savedByHost (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    return state;
}

// Blocks as a host runs them for a bypassed track: the framework's bypass call, never processBlock.
void renderBypassed (juce::AudioPluginInstance& instance, int blocks)
{
    juce::AudioBuffer<float> buffer (instance.getTotalNumOutputChannels(), blockSize);
    juce::MidiBuffer midi;

    for (int i = 0; i < blocks; ++i)
    {
        buffer.clear();
        instance.processBlockBypassed (buffer, midi);
    }
}

// The parameters that the host shows otherwise, for a failure's message.
juce::String differences (juce::AudioPluginInstance& instance, const std::vector<float>& expected)
{
    juce::String text;
    const auto shown = PluginHost::hostValues (instance);

    for (size_t i = 0; i < juce::jmin (shown.size(), expected.size()); ++i)
        if (std::abs (shown[i] - expected[i]) > 1.0e-6f)
            text << instance.getParameters()[static_cast<int> (i)]->getName (100) << " " << shown[i]
                 << " not " << expected[i] << "; ";

    return text;
}
} // namespace

// A host runs no block for a bypassed track, or for a project just opened and not played: step
// edits right after a restore or a program change still belong to the pattern that plays, and a
// save and a reopen bring them back.
TEST (PluginState, EditsMadeWhileNoBlockRunsStandThroughAReopen)
{
    auto source = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (source, nullptr);
    PluginHost::setPlain (*source, "Selected Pattern", 3.0f);
    const auto patternThreeSelected = savedByHost (*source);

    // What the host shows once the plug-in has told it what it loaded, and before the user edits.
    const auto shownAfterRestore = [&]
    {
        auto shown = PluginHost::createInstance (sampleRate, blockSize);
        shown->setStateInformation (patternThreeSelected.getData(),
                                    static_cast<int> (patternThreeSelected.getSize()));
        return PluginHost::hostValues (*shown);
    }();
    const auto shownAfterProgram = PluginHost::restoredFrom (PluginHost::programStream ("Heist")).hostValues;

    struct Case
    {
        const char* what;
        bool bypassedBlocks;
        std::function<void (juce::AudioPluginInstance&)> load;
        const std::vector<float>& shown;
    };

    const Case cases[] = {
        {"restore, bypassed", true,
         [&] (juce::AudioPluginInstance& i)
         {
             i.setStateInformation (patternThreeSelected.getData(),
                                    static_cast<int> (patternThreeSelected.getSize()));
         },
         shownAfterRestore},
        {"restore, no block", false,
         [&] (juce::AudioPluginInstance& i)
         {
             i.setStateInformation (patternThreeSelected.getData(),
                                    static_cast<int> (patternThreeSelected.getSize()));
         },
         shownAfterRestore},
        {"program change, bypassed", true, [] (juce::AudioPluginInstance& i) { i.setCurrentProgram (heist); },
         shownAfterProgram},
        {"program change, no block", false,
         [] (juce::AudioPluginInstance& i) { i.setCurrentProgram (heist); }, shownAfterProgram},
    };

    for (const auto& c : cases)
    {
        auto instance = PluginHost::createInstance (sampleRate, blockSize);
        ASSERT_NE (instance, nullptr);
        ScriptedPlayHead head (120.0, 0.0, false);
        BlockRenderer renderer (*instance, head, sampleRate, blockSize);
        renderer.render (blockSize); // a pattern is loaded and playing

        c.load (*instance);
        ASSERT_TRUE (PluginHost::waitUntilHostShows (*instance, c.shown)) << c.what;
        pumpFor (100); // the host's own hand-over of what it was told

        PluginHost::setPlain (*instance, "Track 1", 255.0f);
        PluginHost::setPlain (*instance, "Track 2 Length", 3.0f);

        if (c.bypassedBlocks)
            renderBypassed (*instance, 4);

        const auto state = savedByHost (*instance);
        auto reopened = PluginHost::createInstance (sampleRate, blockSize);
        ASSERT_NE (reopened, nullptr);
        reopened->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        BlockRenderer reopenedRenderer (*reopened, head, sampleRate, blockSize);
        reopenedRenderer.render (blockSize);

        EXPECT_EQ (plainText (*reopened, "Track 1"), "255") << c.what;
        EXPECT_EQ (plainText (*reopened, "Track 2 Length"), "3") << c.what;

        // And where it was made, once blocks run again.
        renderer.render (2 * blockSize);
        EXPECT_EQ (plainText (*instance, "Track 1"), "255") << c.what;
        EXPECT_EQ (plainText (*instance, "Track 2 Length"), "3") << c.what;
    }
}

// A host that selects a program and then restores a project (as hosts do when they reopen one)
// ends with the project's values, the edits made after that program included: in the host's view
// and in the plug-in's state, after blocks and after another save and reopen.
TEST (PluginState, RestoreAfterAProgramChangeKeepsItsEdits)
{
    ScriptedPlayHead head (120.0, 0.0, false);
    auto editor = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (editor, nullptr);
    editor->setCurrentProgram (heist);
    ASSERT_TRUE (PluginHost::waitUntilHostShows (
        *editor, PluginHost::restoredFrom (PluginHost::programStream ("Heist")).hostValues));
    pumpFor (100); // the host's own hand-over of what it was told, before the user edits
    {
        BlockRenderer renderer (*editor, head, sampleRate, blockSize);
        renderer.render (blockSize);
        PluginHost::setPlain (*editor, "Voice 1 Level", 0.42f);
        PluginHost::setPlain (*editor, "Voice 2 Start Frequency", 777.0f);
        PluginHost::setPlain (*editor, "Voice 3 Release 2", 0.25f);
        PluginHost::setPlain (*editor, "Voice 5 Speed", 0.3f);
        PluginHost::setPlain (*editor, "Track 2 Speed", 3.0f);
        renderer.render (blockSize); // the host's edits reach the plug-in with a block
    }
    const auto edited = savedByHost (*editor);
    const auto expected = PluginHost::hostValues (*editor);

    // Either order of the host's calls at load: the restore wins.
    for (const bool programFirst : {true, false})
    {
        SCOPED_TRACE (programFirst ? "program, then restore" : "restore, then the program again");
        auto instance = PluginHost::createInstance (sampleRate, blockSize);
        ASSERT_NE (instance, nullptr);

        if (programFirst)
        {
            instance->setCurrentProgram (heist);
            // The framework's hosting hands what it was told of the program back to the plug-in at
            // its next timer tick, over a restore made in between: a restore at once races that tick.
            pumpFor (100);
        }

        instance->setStateInformation (edited.getData(), static_cast<int> (edited.getSize()));

        if (!programFirst)
            instance->setCurrentProgram (heist);

        EXPECT_TRUE (PluginHost::waitUntilHostShows (*instance, expected))
            << "at once: " << differences (*instance, expected);
        BlockRenderer renderer (*instance, head, sampleRate, blockSize);
        renderer.render (4 * blockSize);
        EXPECT_TRUE (PluginHost::waitUntilHostShows (*instance, expected))
            << "after blocks: " << differences (*instance, expected);
        EXPECT_EQ (instance->getCurrentProgram(), heist);

        const auto again = savedByHost (*instance);
        auto reopened = PluginHost::createInstance (sampleRate, blockSize);
        ASSERT_NE (reopened, nullptr);
        reopened->setStateInformation (again.getData(), static_cast<int> (again.getSize()));
        BlockRenderer reopenedRenderer (*reopened, head, sampleRate, blockSize);
        reopenedRenderer.render (4 * blockSize);
        EXPECT_TRUE (PluginHost::waitUntilHostShows (*reopened, expected))
            << "after a second save and restore: " << differences (*reopened, expected);
        PluginHost::expectSameParameters (PluginHost::componentState (*reopened),
                                          PluginHost::componentState (*editor), "reopened");
    }
}
