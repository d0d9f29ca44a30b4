#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

namespace KEP
{
// Writes one click's value through an attachment. A host parameter gets one complete gesture; a
// pattern-store holder (parameter index -1) has no host to tell and asserts on gesture calls, so
// it is written as part of no gesture. Either way nothing is sent when the value would not change.
void writeClickValue (juce::ParameterAttachment& attachment, const juce::RangedAudioParameter& parameter,
                      float denormalisedValue);

// The parameter's value as it is now, denormalised: an attachment hears of changes made on other
// threads only later, and a click must not build on an older value.
float currentValueOf (const juce::RangedAudioParameter& parameter);

// True while the engine has the given pattern loaded, or has none loaded (a new instance before its
// first block) and "PATTERN" selects the given one, which that block then loads from its holders: the
// only times a click may write that pattern's mask holder.
std::function<bool()> whilePatternLoadedOrNext (const std::atomic<int>& currentPatternIndex,
                                                const std::atomic<float>& patternValue, int pattern);

// A row of toggle buttons bound to one parameter: each distinct button gets the name as its
// component ID, toggles on click and reports to the listener; returns them in the given order.
juce::Array<juce::Component::SafePointer<juce::Button>>
attachButtonRow (const juce::Array<juce::Button*>& given, juce::Button::Listener& listener,
                 const juce::String& name);
// Sets each button's toggle state, with notification, to whether isOn (its position) holds, with
// the owner's ignoreCallbacks flag up meanwhile so that the clicks this causes write nothing back.
void showOnButtonRow (const juce::Array<juce::Component::SafePointer<juce::Button>>& buttons,
                      bool& ignoreCallbacks, const std::function<bool (int)>& isOn);
// The clicked button's position in the row, or -1.
int positionInButtonRow (const juce::Array<juce::Component::SafePointer<juce::Button>>& buttons,
                         const juce::Button* clicked);
void detachButtonRow (const juce::Array<juce::Component::SafePointer<juce::Button>>& buttons,
                      juce::Button::Listener& listener);
} // namespace KEP
