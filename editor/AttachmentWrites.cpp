/*
 * Carries clicks on attached buttons into parameters, and parameter values back onto rows of
 * toggle buttons. An owner keeps the list that attachButtonRow returns and passes that same list
 * to the show, lookup and detach calls, since a button's index in it is both the position isOn
 * tests and the one positionInButtonRow gives back. Showing a value can fire the same callbacks as
 * a user's click, and the owner's flag tells the two apart.
 */
#include "AttachmentWrites.h"

#include "engine/KEPDrumAudioProcessor.h"
#include "engine/TrackPlayer.h"

#include <algorithm>

void KEP::writeClickValue (juce::ParameterAttachment& attachment, const juce::RangedAudioParameter& parameter,
                           float denormalisedValue)
{
    if (parameter.getParameterIndex() < 0)
        attachment.setValueAsPartOfGesture (denormalisedValue);
    else
        attachment.setValueAsCompleteGesture (denormalisedValue);
}

float KEP::currentValueOf (const juce::RangedAudioParameter& parameter)
{
    // getValue is normalised to 0..1, so the parameter's own range turns it back.
    return parameter.convertFrom0to1 (parameter.getValue());
}

std::function<bool()> KEP::whilePatternLoadedOrNext (const std::atomic<int>& currentPatternIndex,
                                                     const std::atomic<float>& patternValue, int pattern)
{
    // Both atomics are held by reference and read anew at each call, so they must outlive the
    // returned function.
    return [&currentPatternIndex, &patternValue, pattern]
    {
        const auto loaded = currentPatternIndex.load();
        // The next block loads the selection, truncated into the pattern range.
        const auto next =
            TrackPlayer::truncatedWithin (patternValue.load(), 0, KEPDrumAudioProcessor::numPatterns - 1);
        // For pattern 2: loaded 2 passes; loaded -1 passes with a selection of 2.9, truncated to
        // 2; loaded 3 fails even when 2 is selected.
        return loaded == pattern || (loaded == -1 && next == pattern);
    };
}

juce::Array<juce::Component::SafePointer<juce::Button>>
KEP::attachButtonRow (const juce::Array<juce::Button*>& given, juce::Button::Listener& listener,
                      const juce::String& name)
{
    juce::Array<juce::Component::SafePointer<juce::Button>> buttons;

    for (auto* button : given)
    {
        // A button given twice keeps its first place: a listener is held once.
        if (std::any_of (buttons.begin(), buttons.end(),
                         [button] (const auto& b) { return b.getComponent() == button; }))
            continue;

        button->setComponentID (name);
        button->setClickingTogglesState (true);
        buttons.add (button);
        button->addListener (&listener);
    }

    return buttons;
}

void KEP::detachButtonRow (const juce::Array<juce::Component::SafePointer<juce::Button>>& buttons,
                           juce::Button::Listener& listener)
{
    for (const auto& button : buttons)
        button->removeListener (&listener);
}

void KEP::showOnButtonRow (const juce::Array<juce::Component::SafePointer<juce::Button>>& buttons,
                           bool& ignoreCallbacks, const std::function<bool (int)>& isOn)
{
    // Restored however the call ends.
    const juce::ScopedValueSetter<bool> settingButtons (ignoreCallbacks, true);

    // Only a button whose state changes sends a click, and it does so before setToggleState
    // returns, while the flag is still up.
    for (int i = 0; i < buttons.size(); ++i)
        buttons.getReference (i)->setToggleState (isOn (i), juce::sendNotification);
}

int KEP::positionInButtonRow (const juce::Array<juce::Component::SafePointer<juce::Button>>& buttons,
                              const juce::Button* clicked)
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.getReference (i).getComponent() == clicked)
            return i;

    return -1;
}
