/*
 * Builds the list of parameters that the plugin offers to its host. createParameterLayout collects
 * them in a vector, addVoiceAndTrack adds one voice and its track at a time, and the small add
 * helpers turn an ID, a name, a range and a default into a framework parameter. The order of the
 * calls is the order of the parameters, so moving a line changes their indexes. Defaults are plain
 * values within the range, not normalised ones.
 */
#include "ParameterLayout.h"

#include "LogRange.h"

#include <memory>
#include <vector>

// Each suffix starts with a blank because voiceParameterId adds none. The order is not that of
// addVoiceAndTrack: " SPEED" is at index 5 here but is added after " RELEASE2" there.
const std::array<const char*, 11> voiceParameterIdSuffixes{
    " LEVEL", " PAN",      " FREQUENCY START", " FREQUENCY END", " RATIO", " SPEED",
    " WAVE",  " FEEDBACK", " RELEASE1",        " RELEASE2",      " ALGO"};

juce::String voiceParameterId (int voiceNumber, const char* suffix)
{
    return "VOICE" + juce::String (voiceNumber) + suffix;
}

juce::String trackParameterId (int trackNumber, const char* suffix)
{
    return "ACTIVE TRACK " + juce::String (trackNumber) + suffix;
}

bool isStandaloneWrapper()
{
    return juce::PluginHostType::jucePlugInClientCurrentWrapperType ==
           juce::AudioProcessor::wrapperType_Standalone;
}

namespace
{
using Parameters = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

juce::ParameterID id (const juce::String& text)
{
    // The 1 is the framework's version hint, which all the parameters here share.
    return {text, 1};
}

void addInt (Parameters& list, const juce::String& paramId, const juce::String& name, int min, int max,
             int def)
{
    list.push_back (std::make_unique<juce::AudioParameterInt> (id (paramId), name, min, max, def));
}

void addBool (Parameters& list, const juce::String& paramId, const juce::String& name, bool def)
{
    list.push_back (std::make_unique<juce::AudioParameterBool> (id (paramId), name, def));
}

// The framework's (min, max, default) constructor: linear with an interval of 0.01.
void addPlain (Parameters& list, const juce::String& paramId, const juce::String& name, float def)
{
    list.push_back (std::make_unique<juce::AudioParameterFloat> (id (paramId), name, 0.0f, 1.0f, def));
}

void addLog (Parameters& list, const juce::String& paramId, const juce::String& name,
             juce::NormalisableRange<float> range, float def)
{
    list.push_back (std::make_unique<juce::AudioParameterFloat> (id (paramId), name, std::move (range), def));
}

void addVoiceAndTrack (Parameters& list, int n)
{
    const auto v = [n] (const char* suffix) { return voiceParameterId (n, suffix); };
    const auto t = [n] (const char* suffix) { return trackParameterId (n, suffix); };
    const auto voiceName = "Voice " + juce::String (n) + " ";
    const auto trackName = "Track " + juce::String (n);

    addBool (list, v (" TOGGLE"), voiceName + "Toggle", true);
    addBool (list, v (" SOLO"), voiceName + "Solo", false);
    addPlain (list, v (" LEVEL"), voiceName + "Level", 0.5f);
    addPlain (list, v (" PAN"), voiceName + "Pan", 0.5f);
    addLog (list, v (" FREQUENCY START"), voiceName + "Start Frequency",
            makeLogRange (20.0f, 3001.0f, logRangeE), 150.0f);
    addLog (list, v (" FREQUENCY END"), voiceName + "End Frequency", makeLogRange (20.0f, 3001.0f, logRangeE),
            150.0f);
    addPlain (list, v (" RATIO"), voiceName + "Ratio", 0.0f);
    addPlain (list, v (" WAVE"), voiceName + "Wave", 0.0f);
    addPlain (list, v (" FEEDBACK"), voiceName + "Feedback", 0.0f);
    addLog (list, v (" RELEASE1"), voiceName + "Release 1", makeLogRange (0.0002f, 1.0f, 1.7f), 0.1f);
    addLog (list, v (" RELEASE2"), voiceName + "Release 2", makeLogRange (0.0002f, 1.0f, 1.7f), 0.1f);
    addPlain (list, v (" SPEED"), voiceName + "Speed", 0.0f);
    addInt (list, v (" ALGO"), voiceName + "Algorithm", 0, 1, 0);
    // 65535 is sixteen set bits, one per step: TrackPlayer tests bit k for step k, so a mask of 5
    // marks steps 0 and 2.
    addInt (list, t (" MASK"), trackName, 0, 65535, 0);
    addInt (list, t (" LENGTH"), trackName + " Length", 1, 16, 8);
    // The range and default of mask, length and speed equal those of the matching kinds in
    // PatternValueHolder.
    addInt (list, t (" SPEED"), trackName + " Speed", 1, 10, 7);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Parameters list;

    // This one goes first, so "PATTERN" has index 1 in the standalone application and index 0
    // elsewhere.
    if (isStandaloneWrapper())
        addInt (list, "LOCAL BPM", "BPM", 20, 303, 120);

    addInt (list, "PATTERN", "Selected Pattern", 0, 15, 0);

    // Counts from 1 because n goes into IDs and names. Six rounds of sixteen make 96 parameters.
    for (int n = 1; n <= 6; ++n)
        addVoiceAndTrack (list, n);

    // The unique pointers cannot be copied, so they are moved out and list keeps only null ones.
    return {std::make_move_iterator (list.begin()), std::make_move_iterator (list.end())};
}
