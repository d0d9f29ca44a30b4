#include "PluginHost.h"

#include <gtest/gtest.h>

juce::String PluginHost::pluginPath()
{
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

juce::AudioProcessorParameter* PluginHost::findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) == name)
            return parameter;

    ADD_FAILURE() << "no parameter named " << name;
    return nullptr;
}

void PluginHost::setPlain (juce::AudioPluginInstance& instance, const juce::String& name, float plain)
{
    if (auto* parameter = findParameter (instance, name))
        parameter->setValueNotifyingHost (parameter->getValueForText (juce::String (plain)));
}
