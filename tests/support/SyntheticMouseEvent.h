#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A left-button mouse event at (x, y) on the component, for calling its handlers directly.
inline juce::MouseEvent mouseEventAt (juce::Component& component, float x, float y)
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent (source, {x, y}, juce::ModifierKeys::leftButtonModifier,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component,
                             juce::Time::getCurrentTime(), {x, y}, juce::Time::getCurrentTime(), 1, false);
}
