#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <map>

// Readability as the web's accessibility guidelines measure it: the contrast ratio of two colours
// from their relative luminances, 1 for equal colours and 21 for black on white.
inline double relativeLuminance (juce::Colour colour)
{
    const auto linear = [] (juce::uint8 channel)
    {
        const auto c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
    };

    return 0.2126 * linear (colour.getRed()) + 0.7152 * linear (colour.getGreen()) +
           0.0722 * linear (colour.getBlue());
}

inline double contrastRatio (juce::Colour a, juce::Colour b)
{
    const auto la = relativeLuminance (a);
    const auto lb = relativeLuminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

// What an area of a rendered image shows: its background, the colour most of its opaque pixels
// have, and the contrast of the pixel that stands out most from it, which for text is the solid
// inside of a glyph's stroke. An area with nothing on its background reports a contrast of 1.
struct AreaContrast
{
    juce::Colour background;
    juce::Colour mostDistinct;
    double ratio = 1.0;
};

inline AreaContrast contrastIn (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    std::map<juce::uint32, int> counts;

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.isOpaque())
                ++counts[c.getARGB()];

    AreaContrast result;

    if (counts.empty())
        return result;

    result.background = juce::Colour (
        std::max_element (counts.begin(), counts.end(), [] (auto& a, auto& b) { return a.second < b.second; })
            ->first);
    result.mostDistinct = result.background;

    for (const auto& entry : counts)
    {
        const auto ratio = contrastRatio (juce::Colour (entry.first), result.background);

        if (ratio > result.ratio)
        {
            result.ratio = ratio;
            result.mostDistinct = juce::Colour (entry.first);
        }
    }

    return result;
}
