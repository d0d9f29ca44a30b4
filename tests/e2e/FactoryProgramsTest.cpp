#include "PluginHost.h"
#include "support/BlockRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int va808 = 13;
constexpr int heist = 9;
constexpr int punchy = 22;

bool hasVst3Root (int program)
{
    return program == 2 || program == 3 || program == 5; // Antimatter, Blank Slate, Chance
}

juce::var savedParameter (const juce::ValueTree& state, const juce::String& id)
{
    return state.getChildWithProperty ("id", id).getProperty ("value");
}
} // namespace

TEST (FactoryPrograms, HostListsTheTwentySevenPrograms)
{
    struct Named
    {
        int program;
        const char* name;
    };

    const Named samples[] = {{0, "1 Taiko"},         {3, "Blank Slate"},  {13, "VA808"},
                             {14, "QD Click Clack"}, {24, "Trance lead"}, {26, "Vroom Vroom"}};
    auto instance = PluginHost::createInstance();
    ASSERT_NE (instance, nullptr);

    ASSERT_EQ (instance->getNumPrograms(), 27);

    for (const auto& sample : samples)
        EXPECT_EQ (instance->getProgramName (sample.program), sample.name);

    // A new instance sounds like "VA808" and shows it as its program.
    EXPECT_EQ (instance->getCurrentProgram(), va808);
    EXPECT_EQ (instance->getProgramName (instance->getCurrentProgram()), "VA808");
    EXPECT_EQ (PluginHost::componentState (*instance).getType().toString(), "Parameters");
}

TEST (FactoryPrograms, HostProgramChangesLoadEachProgram)
{
    auto instance = PluginHost::createInstance();
    ASSERT_NE (instance, nullptr);
    const auto asCreated = PluginHost::componentState (*instance);
    ASSERT_TRUE (asCreated.isValid());

    // Choosing the program the host already shows loads nothing.
    instance->setCurrentProgram (va808);
    EXPECT_TRUE (PluginHost::componentState (*instance).isEquivalentTo (asCreated));

    auto previous = asCreated;

    for (int i = 0; i < 27; ++i)
    {
        if (i == va808)
            continue;

        instance->setCurrentProgram (i);
        EXPECT_EQ (instance->getCurrentProgram(), i);

        const auto state = PluginHost::componentState (*instance);
        ASSERT_TRUE (state.isValid()) << instance->getProgramName (i);
        EXPECT_EQ (state.getType().toString(), hasVst3Root (i) ? "VST3" : "Parameters")
            << instance->getProgramName (i);
        EXPECT_EQ (state.getChildWithName ("miscData").getNumChildren(), 16);
        EXPECT_FALSE (state.isEquivalentTo (previous)) << instance->getProgramName (i) << " loaded nothing";
        previous = state;
    }

    // The state every new instance starts with is program 13's.
    instance->setCurrentProgram (va808);
    const auto chosen = PluginHost::componentState (*instance);

    for (const char* id : {"VOICE1 FREQUENCY START", "VOICE2 ALGO", "VOICE4 RELEASE2", "ACTIVE TRACK 1 MASK"})
        EXPECT_NEAR (static_cast<double> (savedParameter (chosen, id)),
                     static_cast<double> (savedParameter (asCreated, id)), 1.0e-3)
            << id;
}

namespace
{
void expectHostShows (juce::AudioPluginInstance& instance, const std::vector<float>& expected,
                      const juce::String& what)
{
    PluginHost::waitUntilHostShows (instance, expected);
    const auto shown = PluginHost::hostValues (instance);
    ASSERT_EQ (shown.size(), expected.size()) << what;

    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_NEAR (shown[i], expected[i], 1.0e-6f)
            << what << ": " << instance.getParameters()[static_cast<int> (i)]->getName (100);
}
} // namespace

// Programs chosen one after another, with nothing read and no block run in between: the host's
// view and the plug-in's state are then exactly the last program's, whatever came before it.
TEST (FactoryPrograms, EveryProgramChangeLeavesExactlyTheLastProgram)
{
    const std::vector<std::vector<int>> sequences{
        {1, 0}, {heist, punchy}, {1, heist, 0}, {punchy, 5, va808}, {26, 3, 1}, {0, 14, 25}};

    for (const auto& programs : sequences)
    {
        auto instance = PluginHost::createInstance();
        ASSERT_NE (instance, nullptr);
        juce::String what;

        for (const int program : programs)
        {
            instance->setCurrentProgram (program);
            what << instance->getProgramName (program) << (program == programs.back() ? "" : " -> ");
        }

        const int last = programs.back();
        EXPECT_EQ (instance->getCurrentProgram(), last) << what;
        // What choosing it must give: what a host shows and what the plug-in holds once it has
        // restored that program's own compiled state, as from a project that holds it alone.
        const auto expected = PluginHost::restoredFrom (
            PluginHost::programStream (instance->getProgramName (last).replaceCharacter (' ', '_')));
        expectHostShows (*instance, expected.hostValues, what);
        PluginHost::expectSameParameters (PluginHost::componentState (*instance), expected.state, what);

        // And so they stay once blocks run.
        ScriptedPlayHead head (120.0, 0.0, true);
        BlockRenderer renderer (*instance, head);
        renderer.render (4096);
        expectHostShows (*instance, expected.hostValues, what + ", after blocks");
        PluginHost::expectSameParameters (PluginHost::componentState (*instance), expected.state,
                                          what + ", after blocks");
    }
}
