#pragma once

#include <juce_core/juce_core.h>

// Replaces the file's content with the data; true only when every byte landed in it.
bool writeWhole (const juce::File& file, const juce::MemoryBlock& data);
