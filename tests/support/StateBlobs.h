#pragma once

#include <juce_data_structures/juce_data_structures.h>

// A tree in the framework's binary form, as a state blob.
inline juce::MemoryBlock blobOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream stream (block, false);
    tree.writeToStream (stream);
    stream.flush();
    return block;
}
