#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Pretends, for one scope, that the framework runs us under the given wrapper.
class WrapperTypeScope
{
public:
    explicit WrapperTypeScope (juce::AudioProcessor::WrapperType type)
        : previous (juce::PluginHostType::jucePlugInClientCurrentWrapperType)
    {
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = type;
    }

    ~WrapperTypeScope() { juce::PluginHostType::jucePlugInClientCurrentWrapperType = previous; }

    WrapperTypeScope (const WrapperTypeScope&) = delete;
    WrapperTypeScope& operator= (const WrapperTypeScope&) = delete;

private:
    juce::AudioProcessor::WrapperType previous;
};
