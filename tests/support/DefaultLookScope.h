#pragma once

#include "editor/PeloraLookAndFeel.h"

// A window's look as the framework default for one scope, as an open editor makes it: fonts made
// by height alone resolve their typeface through the default look-and-feel, and menus without a
// look of their own draw with it.
class DefaultLookScope
{
public:
    DefaultLookScope() { juce::LookAndFeel::setDefaultLookAndFeel (&look); }
    ~DefaultLookScope() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    DefaultLookScope (const DefaultLookScope&) = delete;
    DefaultLookScope& operator= (const DefaultLookScope&) = delete;

    PeloraLookAndFeel look;
};
