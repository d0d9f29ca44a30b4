/*
 * Builds the typeface from embedded font data on first use and hands later callers the same
 * object.
 */
#include "EmbeddedTypeface.h"

#include "BinaryData.h"

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypeface)

EmbeddedTypeface::EmbeddedTypeface()
    : typeface (juce::Typeface::createSystemTypefaceFor (BinaryData::typeface_ttf,
                                                         static_cast<size_t> (BinaryData::typeface_ttfSize)))
{
}

EmbeddedTypeface::~EmbeddedTypeface()
{
    // Resets the singleton's pointer, which would otherwise dangle.
    clearSingletonInstance();
}

juce::Typeface::Ptr EmbeddedTypeface::get()
{
    return getInstance()->typeface;
}
