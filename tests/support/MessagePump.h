#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// The framework's own per-platform message dispatch, which its plug-in wrappers also declare:
// without modal loops the framework offers no public way to run its queue from a test.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// Runs the messages queued so far, and those they queue.
inline void drainMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

// Runs due timers and queued messages until the condition holds or the time is up; true when
// the condition held.
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMilliseconds);

    for (;;)
    {
        juce::Timer::callPendingTimersSynchronously();
        drainMessages();

        if (condition())
            return true;

        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::Thread::sleep (1);
    }
}

// Runs due timers and queued messages for a while.
inline void pumpFor (int milliseconds)
{
    pumpUntil ([] { return false; }, milliseconds);
}
