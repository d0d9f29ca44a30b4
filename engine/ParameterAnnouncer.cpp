#include "ParameterAnnouncer.h"

ParameterAnnouncer::ParameterAnnouncer (juce::AudioProcessor& processorToAnnounce)
    : processor (processorToAnnounce)
{
}

ParameterAnnouncer::~ParameterAnnouncer()
{
    cancelPendingUpdate();
}

void ParameterAnnouncer::restoreBegins() noexcept
{
    ++restoresBegun;
}

void ParameterAnnouncer::restoreEnds (bool replaced)
{
    ++restoresEnded;

    if (replaced)
    {
        blockShouldAnnounce = true;
        triggerAsyncUpdate();
    }
}

void ParameterAnnouncer::announceFromBlockIfAsked() noexcept
{
    if (blockShouldAnnounce.exchange (false))
        announceEveryValue (false);
}

void ParameterAnnouncer::handleAsyncUpdate()
{
    announceEveryValue (true);
}

void ParameterAnnouncer::announceEveryValue (bool fromMessageThread)
{
    // From the message thread, only while no restore is under way: the one under way announces
    // when it ends.
    const int begun = restoresBegun.load();
    const auto restoreUnderWay = [&]
    { return restoresBegun.load() != begun || restoresEnded.load() != begun; };

    // The value each parameter holds now, to its listeners: the framework's client among them.
    for (auto* parameter : processor.getParameters())
    {
        if (fromMessageThread && restoreUnderWay())
            return;

        parameter->sendValueChangedMessageToListeners (parameter->getValue());
    }
}
