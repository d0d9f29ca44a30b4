/*
 * Defines the shared names and labels, whose order must match the indices that readers use.
 */
#include "ConstantTables.h"

const std::array<juce::String, 11> VoiceParameterNames{
    "Level", "Pan",      "Frequency Start", "Frequency End", "Ratio",    "Speed",
    "Wave",  "Feedback", "Release 1",       "Release 2",     "Algorithm"};

// Speed value 5 is entry 4, "x2", which pairs with 8 in SpeedDivisions.
const juce::StringArray TrackSpeedNames{"/2", "/1.5", "x1", "x1.5", "x2", "x3", "x4", "x6", "x8", "x12"};

const juce::String PlayButtonText{"P"};
const juce::String StopButtonText{"S"};
