#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>

// State blobs come from hosts, preset files and clipboards, so they are checked before the
// framework parses them: its reader trusts every count and length it finds, and a corrupt blob can
// make it allocate gigabytes, recurse without end or stop on an assertion.

// True when the bytes start with one complete value tree in the framework's binary form, with every
// count and length inside the data, names that are non-empty UTF-8 and nesting of sane depth.
// Bytes behind the tree are allowed.
bool isWellFormedStateTree (const void* data, size_t sizeInBytes);

// The value tree at the start of the bytes, or an invalid tree when they do not hold a
// well-formed one.
juce::ValueTree readStateTree (const void* data, int sizeInBytes);
