#include "support/HangWatchdog.h"
#include "support/JuceTestEnvironment.h"

#if TUVAK_HOSTED_PLUGIN && !JUCE_WINDOWS
#include "support/CapturedStandardError.h"

// A hosted plug-in carries its own copy of the framework, whose assertions go to standard error
// rather than to our logger: any of them fails the run.
class HostedPluginAssertions : public testing::Environment
{
public:
    void SetUp() override { capture = std::make_unique<CapturedStandardError>(); }

    void TearDown() override
    {
        const auto text = capture->finish();
        capture.reset();

        if (text.contains ("JUCE Assertion failure"))
            ADD_FAILURE() << "the hosted plug-in reported a framework assertion:\n" << text;
    }

private:
    std::unique_ptr<CapturedStandardError> capture;
};
#endif

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    HangWatchdog::start();
    testing::InitGoogleTest (&argc, argv);
    testing::AddGlobalTestEnvironment (new JuceTestEnvironment());
#if TUVAK_HOSTED_PLUGIN && !JUCE_WINDOWS
    testing::AddGlobalTestEnvironment (new HostedPluginAssertions());
#endif
    return RUN_ALL_TESTS();
}
