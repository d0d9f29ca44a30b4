#pragma once

#include <juce_core/juce_core.h>

// Holds the virtual display against the other test processes that show windows on it, as the
// mouse helper does: ctest runs them in parallel, and a window shown over another makes it
// repaint and can take its focus. Not to be nested with another holder in one process.
class DisplayLock
{
public:
    DisplayLock() { lock.enter(); }
    ~DisplayLock() { lock.exit(); }

    DisplayLock (const DisplayLock&) = delete;
    DisplayLock& operator= (const DisplayLock&) = delete;

private:
    juce::InterProcessLock lock{"TuvakTestsPointer"};
};
