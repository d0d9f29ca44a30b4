#pragma once

#include <juce_data_structures/juce_data_structures.h>

// State blobs come from hosts, preset files and clipboards. They pass the blob check first; the
// reader here then builds the tree itself, because the framework's reader spends most of a restore
// looking every one of some 20,000 names up in its shared string pool.

// The value tree at the start of the bytes (bytes behind it are ignored), or an invalid tree when
// they do not hold a complete, well-formed one with non-empty UTF-8 names.
juce::ValueTree readStateTree (const void* data, int sizeInBytes);
