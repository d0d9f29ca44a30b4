#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The plug-in's embedded typeface, parsed once per process and shared by every look-and-feel.
// The framework's shutdown deletes the owner, so no typeface outlives the framework in a host
// that unloads the plug-in (a function-local static would).
class EmbeddedTypeface : public juce::DeletedAtShutdown
{
public:
    ~EmbeddedTypeface() override;

    // The one typeface object; creates it on the first call. Message thread or any other.
    static juce::Typeface::Ptr get();

    JUCE_DECLARE_SINGLETON (EmbeddedTypeface, false)

private:
    EmbeddedTypeface();

    const juce::Typeface::Ptr typeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmbeddedTypeface)
};
