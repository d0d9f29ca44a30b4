#pragma once

#include "support/ScopedEnvironmentVariable.h"

#include <juce_core/juce_core.h>

#include <memory>

// A real temporary folder named at random (tests run in parallel), made the process's TMPDIR for
// the test's scope and removed afterwards.
class ScopedTemporaryFolder
{
public:
    ScopedTemporaryFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("TuvakTest-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
        variable = std::make_unique<ScopedEnvironmentVariable> ("TMPDIR", folder.getFullPathName());
    }

    ~ScopedTemporaryFolder()
    {
        variable.reset();
        folder.deleteRecursively();
    }

    ScopedTemporaryFolder (const ScopedTemporaryFolder&) = delete;
    ScopedTemporaryFolder& operator= (const ScopedTemporaryFolder&) = delete;

    const juce::File folder;

private:
    std::unique_ptr<ScopedEnvironmentVariable> variable;
};
