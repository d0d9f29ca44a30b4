#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Turns the text of one preset source (the format is described in resources/presets/README.md)
// into the complete state tree that the processor restores: the root with "version", one "PARAM"
// child per host parameter and the "miscData" tree with all 16 patterns. On a fault the result
// is invalid and error names the line.
juce::ValueTree compilePresetSource (const juce::String& text, juce::String& error);
