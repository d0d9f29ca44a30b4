#include "editor/KnobGeometry.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
constexpr auto pi = juce::MathConstants<float>::pi;

// Half-transparent stripes of several colours, so that any blend over them would show.
juce::Image backdrop (int size)
{
    auto image = blankImage (size, size);
    juce::Graphics g (image);

    for (auto x = 0; x < size; x += 3)
    {
        g.setColour (
            juce::Colour (static_cast<juce::uint8> (40 * x), 120, static_cast<juce::uint8> (255 - x), 0.6f));
        g.fillRect (x, 0, 3, size);
    }

    return image;
}
} // namespace

// The body is left out when its colour has no alpha; the knob must look exactly as if it had
// been filled, at the window's knob sizes and for transparent colours of any channels.
TEST (KnobGeometry, LeavesOutATransparentBodyWithoutChangingAPixel)
{
    for (const auto body : {juce::Colour (0x00000000), juce::Colour (0x00ffffff), juce::Colour (0x009494d0)})
    {
        for (const auto size : {63, 75, 101})
        {
            juce::Slider knob;
            knob.setColour (juce::Slider::rotarySliderFillColourId, body);
            knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff141414));
            const KnobGeometry geometry (0, 0, size, size, 0.3f, 1.2f * pi, 2.8f * pi);

            auto skipped = backdrop (size);
            {
                juce::Graphics g (skipped);
                geometry.drawBodyAndRing (g, knob);
            }

            auto filled = backdrop (size);
            {
                juce::Graphics g (filled);
                g.setColour (body);
                g.fillEllipse (geometry.getCircle());
                g.setColour (juce::Colour (0xff141414));
                g.drawEllipse (geometry.getCircle(), static_cast<float> (geometry.lineWidth));
            }

            EXPECT_EQ (largestDifference (skipped, filled), 0)
                << body.toDisplayString (true) << " at " << size;
        }
    }
}

TEST (KnobGeometry, FillsABodyThatShows)
{
    juce::Slider knob;
    knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0x80ff0000));
    const KnobGeometry geometry (0, 0, 75, 75, 0.0f, 1.2f * pi, 2.8f * pi);

    auto image = blankImage (75, 75);
    {
        juce::Graphics g (image);
        geometry.drawBodyAndRing (g, knob);
    }

    EXPECT_TRUE (pixelIs (image, 37, 37, juce::Colour (0x80ff0000)));
}
