#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The folders the operating system names for the user's documents and for temporary files.
// None when it names nothing usable (empty, relative, or a file system root): callers then save or
// export nothing rather than write at the root of the file system.

// Windows: the shell's personal folder, else the profile folder. Linux: the Documents folder of
// the user's XDG settings (else ~/Documents) when it exists, else the home folder.
std::optional<juce::File> findDocumentsFolder();

// Windows: GetTempPathW. Linux: TMPDIR, else /tmp.
std::optional<juce::File> findTemporaryFolder();

// The folder at a full path; none for an empty or relative path or a file system root. Checks
// the text before making a juce::File, which takes any path it is given as absolute.
std::optional<juce::File> usableFolder (const juce::String& path);

// The first usable of the system's Documents folder (empty when it names none) and the home folder.
std::optional<juce::File> chooseDocumentsFolder (const juce::String& documents, const juce::String& home);
