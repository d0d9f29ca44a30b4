#pragma once

#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace KnobProbe
{
constexpr auto pi = juce::MathConstants<double>::pi;
constexpr auto size = 75;

// Distinct colours for the arc and pointer and for the ring; the main scheme gives both
// 0xff141414.
const juce::Colour arcColour (0xffff0000);
const juce::Colour ringColour (0xff0000ff);

// A 75-pixel voice knob as the editor sets one up, range 0 to 1, with the distinct colours.
inline void setUp (juce::Slider& knob)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setPopupDisplayEnabled (false, false, nullptr, 2000);
    knob.setRange (0.0, 1.0);
    knob.setSize (size, size);
    knob.setColour (juce::Slider::trackColourId, arcColour);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, ringColour);
}

// The middle of the ring, where the value arcs run too, in a rotary direction.
inline juce::Point<int> ringPixel (double angle)
{
    return pixelTowards ({size / 2.0, size / 2.0}, angle, size / 2 - size * 5.0 / 46.0);
}

struct ArcCase
{
    double value;
    double angleInPi;
    bool arcShows;
};

// At each value, the ring at each angle shows the arc or only the ring.
inline void expectArcs (juce::Slider& knob, std::initializer_list<ArcCase> cases)
{
    for (const auto& c : cases)
    {
        knob.setValue (c.value);
        const auto image = renderComponent (knob);
        const auto p = ringPixel (c.angleInPi * pi);
        EXPECT_TRUE (pixelIs (image, p.x, p.y, c.arcShows ? arcColour : ringColour))
            << "value " << c.value << " at " << c.angleInPi << " pi";
    }
}
} // namespace KnobProbe
