#pragma once

#include <juce_graphics/juce_graphics.h>

// The plug-in's colour scheme, entries #0 to #36. Several entries are copies of an earlier one and
// always carry its value. The entries are built during static initialisation, so read them only
// from code that runs after it (never from another static initialiser).
struct Palette
{
    Palette() = delete;

    static const juce::Colour colour0;
    static const juce::Colour colour1;
    static const juce::Colour colour2;
    static const juce::Colour colour3;
    static const juce::Colour colour4;
    static const juce::Colour colour5;
    static const juce::Colour colour6;
    static const juce::Colour colour7;
    static const juce::Colour colour8;
    static const juce::Colour colour9;
    static const juce::Colour colour10;
    static const juce::Colour colour11;
    static const juce::Colour colour12;
    static const juce::Colour colour13;
    static const juce::Colour colour14;
    static const juce::Colour colour15;
    static const juce::Colour colour16;
    static const juce::Colour colour17;
    static const juce::Colour colour18;
    static const juce::Colour colour19;
    static const juce::Colour colour20;
    static const juce::Colour colour21;
    static const juce::Colour colour22;
    static const juce::Colour colour23;
    static const juce::Colour colour24;
    static const juce::Colour colour25;
    static const juce::Colour colour26;
    static const juce::Colour colour27;
    static const juce::Colour colour28;
    static const juce::Colour colour29;
    static const juce::Colour colour30;
    static const juce::Colour colour31;
    static const juce::Colour colour32;
    static const juce::Colour colour33;
    static const juce::Colour colour34;
    static const juce::Colour colour35;
    static const juce::Colour colour36;
};
