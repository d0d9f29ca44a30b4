#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the display server shows of a component now, read back from the server itself rather than
// painted afresh: stale pixels that the framework never repainted show here. The component's
// window must be on the desktop and not covered by another window. Opaque RGB; a null image when
// there is no display or window to read.
juce::Image screenshotOf (juce::Component& component);
