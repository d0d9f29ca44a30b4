#include "PluginHost.h"

#include <gtest/gtest.h>

namespace
{
constexpr int va808 = 13;

bool hasVst3Root (int program)
{
    return program == 2 || program == 3 || program == 5; // Antimatter, Blank Slate, Chance
}

// The plug-in's own state inside what the host saves for its project: the component state,
// which begins with the plug-in's value tree.
juce::ValueTree pluginStateSavedByHost (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock saved;
    instance.getStateInformation (saved);
    const auto xml =
        juce::AudioProcessor::getXmlFromBinary (saved.getData(), static_cast<int> (saved.getSize()));

    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
        return {};

    juce::MemoryBlock component;

    if (!component.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText()))
        return {};

    return juce::ValueTree::readFromData (component.getData(), component.getSize());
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

    // A new instance sounds like "VA808" while the host's program parameter shows the first.
    EXPECT_EQ (instance->getCurrentProgram(), 0);
    EXPECT_EQ (pluginStateSavedByHost (*instance).getType().toString(), "Parameters");
}

TEST (FactoryPrograms, HostProgramChangesLoadEachProgram)
{
    auto instance = PluginHost::createInstance();
    ASSERT_NE (instance, nullptr);
    const auto asCreated = pluginStateSavedByHost (*instance);
    ASSERT_TRUE (asCreated.isValid());

    // Choosing the program the host already shows loads nothing.
    instance->setCurrentProgram (0);
    EXPECT_TRUE (pluginStateSavedByHost (*instance).isEquivalentTo (asCreated));

    auto previous = asCreated;

    for (int i = 1; i < 27; ++i)
    {
        instance->setCurrentProgram (i);
        EXPECT_EQ (instance->getCurrentProgram(), i);

        const auto state = pluginStateSavedByHost (*instance);
        ASSERT_TRUE (state.isValid()) << instance->getProgramName (i);
        EXPECT_EQ (state.getType().toString(), hasVst3Root (i) ? "VST3" : "Parameters")
            << instance->getProgramName (i);
        EXPECT_EQ (state.getChildWithName ("miscData").getNumChildren(), 16);
        EXPECT_FALSE (state.isEquivalentTo (previous)) << instance->getProgramName (i) << " loaded nothing";
        previous = state;
    }

    // The state every new instance starts with is program 13's.
    instance->setCurrentProgram (va808);
    const auto chosen = pluginStateSavedByHost (*instance);

    for (const char* id : {"VOICE1 FREQUENCY START", "VOICE2 ALGO", "VOICE4 RELEASE2", "ACTIVE TRACK 1 MASK"})
        EXPECT_NEAR (static_cast<double> (savedParameter (chosen, id)),
                     static_cast<double> (savedParameter (asCreated, id)), 1.0e-3)
            << id;
}
