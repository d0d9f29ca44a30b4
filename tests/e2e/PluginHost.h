#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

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

    // Sets every parameter the instance shows, the program included, to one normalised value; the
    // bypass switch stays off.
    static void setEveryParameter (juce::AudioPluginInstance& instance, float normalised);

    // Both releases of every voice at their shortest, so that hits stay apart on the outputs.
    static void shortenReleases (juce::AudioPluginInstance& instance);

    // A note-on for each voice, on MIDI channels 1 to 6, at sample 0.
    static juce::MidiBuffer noteOnEveryVoice (int note = 60);

    // The plug-in's own state inside what the host saves for its project: the component state,
    // which begins with the plug-in's value tree. Invalid when there is none.
    static juce::ValueTree componentState (juce::AudioPluginInstance& instance);

    // Restores the instance as a host does from a project that holds these component bytes alone.
    static void restoreComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& bytes);

    // What the host shows: every parameter's normalised value but the program's, in order.
    static std::vector<float> hostValues (juce::AudioPluginInstance& instance);

    // Waits until the host shows these values (within a hair), as the plug-in tells it from its
    // own message thread; false when it never does.
    static bool waitUntilHostShows (juce::AudioPluginInstance& instance, const std::vector<float>& expected);

    // What a host shows, and the plug-in's state, once a new instance has restored these component
    // bytes, as from a project that holds them alone.
    struct Restored
    {
        std::vector<float> hostValues;
        juce::ValueTree state;
    };

    static Restored restoredFrom (const juce::MemoryBlock& bytes);

    // Every saved parameter of `expected` has its value in `state`; plain values pass through the
    // ranges' float mapping, so they may differ by a hair.
    static void expectSameParameters (const juce::ValueTree& state, const juce::ValueTree& expected,
                                      const juce::String& what);

    // The state stream that the build compiled for a factory program, e.g. "Heist".
    static juce::MemoryBlock programStream (const juce::String& programName);
};
