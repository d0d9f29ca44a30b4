#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A minimal VST3 host around the built bundle, shared by every end-to-end test. Drive an instance
// with support/BlockRenderer.h and support/ScriptedPlayHead.h for a host transport.
class PluginHost
{
public:
    // The path that the framework's VST3 format wants: the bundle folder on Linux, the inner
    // binary on Windows. TUVAK_VST3 in the environment overrides the built location.
    static juce::String pluginPath();

    // Scans the bundle; fails the test when it yields no instrument.
    static juce::PluginDescription describe();

    // A fresh instance at the given rate and block size, or null with the reason in error.
    static std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate = 48000.0,
                                                                      int blockSize = 512);

    // The instance's parameter with this display name, or null (and a failed test).
    static juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance,
                                                         const juce::String& name);

    // Sets a parameter as a host's automation would, from its plain value.
    static void setPlain (juce::AudioPluginInstance& instance, const juce::String& name, float plain);
};
