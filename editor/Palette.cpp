/*
 * Defines the colour table that the look-and-feel constructors and the step cells read. An entry
 * is a literal, a copy of an earlier entry or, in one case, a mix of two colours. Changing a
 * literal also changes its copies, while entries that merely repeat the same number stay
 * independent.
 */
#include "Palette.h"

// Definition order is initialisation order: every copy follows the entry it copies.
const juce::Colour Palette::colour0{};
const juce::Colour Palette::colour1{0xff000000};
const juce::Colour Palette::colour2{0xffffffff};
const juce::Colour Palette::colour3{0xffb9b9b9};
// Fully transparent, as a default-constructed juce::Colour is.
const juce::Colour Palette::colour4 = Palette::colour0;
const juce::Colour Palette::colour5 = Palette::colour0;
const juce::Colour Palette::colour6 = Palette::colour1;
// Equal to colour3 but not tied to it.
const juce::Colour Palette::colour7{0xffb9b9b9};
const juce::Colour Palette::colour8{0xff00adef};
const juce::Colour Palette::colour9{0xffb9b9b9};
const juce::Colour Palette::colour10{0xffff2136};
const juce::Colour Palette::colour11{0xffffbc01};
// The dark panel colour moved most of the way toward the lavender: 0xff6d6d96.
const juce::Colour Palette::colour12 =
    juce::Colour (0xff141414).interpolatedWith (juce::Colour (0xff9494d0), 0.7f);
const juce::Colour Palette::colour13{0xfff6f6f6};
const juce::Colour Palette::colour14{0xff141414};
const juce::Colour Palette::colour15{0xfff6f6f6};
const juce::Colour Palette::colour16{0xfff6f6f6};
const juce::Colour Palette::colour17{0xff9494d0};
const juce::Colour Palette::colour18{0xff141414};
const juce::Colour Palette::colour19{0xff141414};
const juce::Colour Palette::colour20{0xff141414};
const juce::Colour Palette::colour21{0xfff6f6f6};
// Above colour12 this line would copy a colour not yet computed.
const juce::Colour Palette::colour22 = Palette::colour12;
const juce::Colour Palette::colour23 = Palette::colour13;
const juce::Colour Palette::colour24{0xff9494d0};
const juce::Colour Palette::colour25 = Palette::colour13;
const juce::Colour Palette::colour26{0xff9494d0};
const juce::Colour Palette::colour27{0xff9494d0};
const juce::Colour Palette::colour28{0xfff6f6f6};
const juce::Colour Palette::colour29{0xff141414};
const juce::Colour Palette::colour30{0xfff6f6f6};
// A copy of a copy: colour12 reaches this entry through colour22.
const juce::Colour Palette::colour31 = Palette::colour22;
const juce::Colour Palette::colour32{0xff141414};
// Gets 0xfff6f6f6 from colour13 by way of colour23.
const juce::Colour Palette::colour33 = Palette::colour23;
const juce::Colour Palette::colour34 = Palette::colour12;
const juce::Colour Palette::colour35 = Palette::colour25;
const juce::Colour Palette::colour36 = Palette::colour26;
