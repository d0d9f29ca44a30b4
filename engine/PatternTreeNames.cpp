/*
 * Fills the table of names in the constructor, numbering them from 1 while the arrays count from
 * 0, and shares one constant instance that is made on the first call of get.
 */
#include "PatternTreeNames.h"

#include "ConstantTables.h"

PatternTreeNames::PatternTreeNames()
{
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = "pattern" + juce::String (i + 1);

    for (size_t i = 0; i < track.size(); ++i)
    {
        track[i] = "track" + juce::String (i + 1);
        mask[i] = "mask" + juce::String (i + 1);
    }

    for (size_t i = 0; i < step.size(); ++i)
        step[i] = "step" + juce::String (i + 1);

    for (size_t k = 0; k < value.size(); ++k)
        value[k] = VoiceParameterNames[k];
}

const PatternTreeNames& PatternTreeNames::get()
{
    static const PatternTreeNames names;
    return names;
}
