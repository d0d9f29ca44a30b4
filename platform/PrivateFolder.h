#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Makes a new folder with a fresh name inside parent that only this user can enter, or none. The
// name is new: a folder or link that someone else planted there is never taken (mkdtemp on POSIX,
// an exclusive CreateDirectoryW on Windows, whose temp folder is the user's own).
std::optional<juce::File> makePrivateFolder (const juce::File& parent, const juce::String& prefix);
