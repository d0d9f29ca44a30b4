#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>

// The type and property names of the "miscData" pattern tree and of the pattern clipboard, made
// once: every save, restore and copy walks some 20,000 properties, and building a name from text
// costs a look-up in the framework's shared string pool each time.
struct PatternTreeNames
{
    juce::Identifier miscData{"miscData"};
    juce::Identifier trackSpeed{"trackspeed"};
    juce::Identifier trackLength{"tracklength"};
    juce::Identifier time{"Time"};
    juce::Identifier skip{"Skip"};
    juce::Identifier version{"version"};
    juce::Identifier program{"program"};
    std::array<juce::Identifier, 16> pattern; // "pattern1" to "pattern16"
    std::array<juce::Identifier, 6> track;    // "track1" to "track6"
    std::array<juce::Identifier, 6> mask;     // "mask1" to "mask6"
    std::array<juce::Identifier, 16> step;    // "step1" to "step16"
    std::array<juce::Identifier, 11> value;   // the voice-parameter names, in their order

    static const PatternTreeNames& get();

private:
    PatternTreeNames();
};
