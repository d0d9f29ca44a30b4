#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

// What the process writes to its standard error while this lives, kept in a temporary file. A
// hosted plug-in carries its own copy of the framework, whose assertions go there rather than to
// the host's logger.
class CapturedStandardError
{
public:
    CapturedStandardError()
    {
        flush();
        saved = dup (STDERR_FILENO);
        const int captured =
            open (file.getFile().getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

        if (saved < 0 || captured < 0 || dup2 (captured, STDERR_FILENO) < 0)
            ADD_FAILURE() << "standard error is not captured";

        if (captured >= 0)
            close (captured);
    }

    ~CapturedStandardError() { restore(); }

    // Ends the capture and returns what was written, which also goes on to the real standard
    // error.
    juce::String finish()
    {
        restore();
        const auto text = file.getFile().loadFileAsString();
        std::cerr << text;
        return text;
    }

    CapturedStandardError (const CapturedStandardError&) = delete;
    CapturedStandardError& operator= (const CapturedStandardError&) = delete;

private:
    static void flush()
    {
        std::cerr.flush();
        std::fflush (stderr);
    }

    void restore()
    {
        if (saved < 0)
            return;

        flush();
        dup2 (saved, STDERR_FILENO);
        close (saved);
        saved = -1;
    }

    juce::TemporaryFile file;
    int saved = -1;
};
