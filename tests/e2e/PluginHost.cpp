/*
 * Loads the built VST3 bundle with JUCE's hosting classes and wraps the steps that the end-to-end
 * tests repeat on it. A path leads to a scanned description and that to an instance, which the
 * caller owns; the class itself keeps no data between calls. Parameters are looked up by display
 * name and set on the normalised scale. State crosses as XML in JUCE's binary form, with the
 * component's bytes as base64 text inside. Failures are mostly recorded without ending the test,
 * so callers still check for null.
 */
#include "PluginHost.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <cmath>

juce::String PluginHost::pluginPath()
{
    // An unset variable and an empty one are the same here: both fall through to the path compiled
    // in.
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("TUVAK_VST3", {});

    if (fromEnvironment.isNotEmpty())
        return fromEnvironment;

    const juce::File binary (TUVAK_VST3_BINARY);
#if JUCE_WINDOWS
    return binary.getFullPathName();
#else
    // <bundle>.vst3/Contents/<arch>/<name>.so
    return binary.getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName();
#endif
}

juce::PluginDescription PluginHost::describe()
{
    juce::OwnedArray<juce::PluginDescription> found;
    juce::VST3PluginFormat vst3;
    vst3.findAllTypesForFile (found, pluginPath());

    if (found.isEmpty())
    {
        ADD_FAILURE() << "no plug-in found at " << pluginPath();
        return {};
    }

    // A copy, since found deletes its descriptions on return; of several types in the bundle, the
    // first counts.
    return *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::createInstance (double sampleRate, int blockSize)
{
    const auto description = describe();
    juce::String error;
    juce::AudioPluginFormatManager manager;
    manager.addFormat (new juce::VST3PluginFormat());
    auto instance = manager.createPluginInstance (description, sampleRate, blockSize, error);

    if (instance == nullptr)
        ADD_FAILURE() << "could not create an instance: " << error;

    return instance;
}

juce::AudioProcessorParameter* PluginHost::findParameter (juce::AudioPluginInstance& instance,
                                                          const juce::String& name)
{
    // The match is exact and case-sensitive, and the first hit wins.
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) == name)
            return parameter;

    ADD_FAILURE() << "no parameter named " << name;
    return nullptr;
}

void PluginHost::setPlain (juce::AudioPluginInstance& instance, const juce::String& name, float plain)
{
    // The parameter's own text parsing turns the plain value into the 0 to 1 value, so no range is
    // repeated here. An unknown name has already failed the test in findParameter and sets
    // nothing.
    if (auto* parameter = findParameter (instance, name))
        parameter->setValueNotifyingHost (parameter->getValueForText (juce::String (plain)));
}

void PluginHost::setEveryParameter (juce::AudioPluginInstance& instance, float normalised)
{
    // All but the bypass switch that the framework's wrapper adds: bypassed, nothing of ours runs.
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) != "Bypass")
            parameter->setValueNotifyingHost (normalised);
}

void PluginHost::shortenReleases (juce::AudioPluginInstance& instance)
{
    for (int n = 1; n <= 6; ++n)
        for (const char* release : {" Release 1", " Release 2"})
            if (auto* parameter = findParameter (instance, "Voice " + juce::String (n) + release))
                parameter->setValueNotifyingHost (0.0f);
}

juce::MidiBuffer PluginHost::noteOnEveryVoice (int note)
{
    juce::MidiBuffer midi;

    // The cast picks the overload whose velocity runs from 0 to 127; the float one runs from 0 to
    // 1.
    for (int channel = 1; channel <= 6; ++channel)
        midi.addEvent (juce::MidiMessage::noteOn (channel, note, static_cast<juce::uint8> (100)), 0);

    return midi;
}

juce::ValueTree PluginHost::componentState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock saved;
    instance.getStateInformation (saved);
    const auto xml =
        juce::AudioProcessor::getXmlFromBinary (saved.getData(), static_cast<int> (saved.getSize()));

    // No failure is recorded here: a caller sees the missing state as an invalid tree, which
    // expectSameParameters rejects.
    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
        return {};

    juce::MemoryBlock component;

    if (!component.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText()))
        return {};

    return juce::ValueTree::readFromData (component.getData(), component.getSize());
}

void PluginHost::restoreComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& bytes)
{
    // The framework's VST3 hosting keeps each part of a project's state as base64 text.
    juce::XmlElement state ("VST3PluginState");
    // componentState reads the same tag back. The parent element owns the child that it creates.
    state.createNewChildElement ("IComponent")->addTextElement (bytes.toBase64Encoding());
    juce::MemoryBlock project;
    juce::AudioProcessor::copyXmlToBinary (state, project);
    instance.setStateInformation (project.getData(), static_cast<int> (project.getSize()));
}

std::vector<float> PluginHost::hostValues (juce::AudioPluginInstance& instance)
{
    std::vector<float> values;

    // If Program stands at index k, the later values move up by one: entry k then holds parameter
    // k + 1.
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) != "Program")
            values.push_back (parameter->getValue());

    return values;
}

juce::MemoryBlock PluginHost::programStream (const juce::String& programName)
{
    juce::MemoryBlock bytes;
    const auto file = juce::File (TUVAK_PRESET_STREAMS).getChildFile ("preset" + programName + ".bin");

    if (!file.loadFileAsData (bytes))
        ADD_FAILURE() << "no compiled program at " << file.getFullPathName();

    return bytes;
}

void PluginHost::expectSameParameters (const juce::ValueTree& state, const juce::ValueTree& expected,
                                       const juce::String& what)
{
    // ASSERT_TRUE leaves only this function; the calling test goes on.
    ASSERT_TRUE (state.isValid()) << what;

    for (const auto& child : expected)
    {
        if (!child.hasType ("PARAM"))
            continue;

        const auto id = child.getProperty ("id").toString();
        const auto want = static_cast<double> (child.getProperty ("value"));
        const auto got = static_cast<double> (state.getChildWithProperty ("id", id).getProperty ("value"));
        // The tolerance is relative above 1 and absolute below: 777 may be off by 0.00777, 0.42 by
        // 0.00001.
        EXPECT_NEAR (got, want, 1.0e-5 * juce::jmax (1.0, std::abs (want))) << what << ": " << id;
    }
}

bool PluginHost::waitUntilHostShows (juce::AudioPluginInstance& instance, const std::vector<float>& expected)
{
    return pumpUntil (
        [&]
        {
            const auto shown = hostValues (instance);

            // Sizes come first, as the loop below indexes both vectors by the length of shown.
            if (shown.size() != expected.size())
                return false;

            for (size_t i = 0; i < shown.size(); ++i)
                if (std::abs (shown[i] - expected[i]) > 1.0e-6f)
                    return false;

            return true;
        });
}

PluginHost::Restored PluginHost::restoredFrom (const juce::MemoryBlock& bytes)
{
    auto instance = createInstance();

    if (instance == nullptr)
        return {};

    restoreComponentState (*instance, bytes);
    // Both are read straight after the restore, with no block rendered and no messages pumped in
    // between. The instance ends with this function, so the result holds no pointer to it.
    return {hostValues (*instance), componentState (*instance)};
}
