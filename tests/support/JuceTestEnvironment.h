#pragma once

#include "support/WindowProtocolAtoms.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <memory>

// Fails the running test on any framework assertion: with JUCE_LOG_ASSERTIONS the framework
// reports each one through the current logger.
class AssertionFailingLogger : public juce::Logger
{
public:
    void logMessage (const juce::String& message) override
    {
        if (message.contains ("JUCE Assertion failure"))
            ADD_FAILURE() << message;
    }
};

// Message manager for the whole run, on the main thread, the failing logger and what windows
// need on a bare virtual display.
class JuceTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        atoms = std::make_unique<WindowProtocolAtoms>();
        initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        juce::Logger::setCurrentLogger (&logger);
    }

    void TearDown() override
    {
        juce::Logger::setCurrentLogger (nullptr);
        initialiser.reset();
        atoms.reset();
    }

private:
    AssertionFailingLogger logger;
    std::unique_ptr<WindowProtocolAtoms> atoms;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};
