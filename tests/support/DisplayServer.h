#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The display server itself, through a connection of the test's own, beside the framework's.
namespace DisplayServer
{
// What the server shows of a component now, read back from it rather than painted afresh: stale
// pixels that the framework never repainted show here. The component's window must be on the
// desktop and not covered by another window. Opaque RGB; a null image when there is no display or
// window to read.
juce::Image screenshotOf (juce::Component& component);

// The display's own pointer moved to a point of the screen, as a user's mouse moves it. False when
// the server offers no way to move it.
bool moveTo (juce::Point<int> screenPosition);

// A button of the display's own pointer pressed or released where the pointer is (1 left, 3
// right): the server sends the framework the events a user's mouse makes. False when the server
// offers no way to make them.
bool press (int button);
bool release (int button);

// A key of the display's keyboard pressed and released, named as the server names its keys
// ("Return", "Escape"): it goes to the window the server gives the keyboard to. False when the
// server offers no way to make the events or has no such key.
bool typeKey (const char* name);
} // namespace DisplayServer
