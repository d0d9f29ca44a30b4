#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

// Renders a component as the framework paints it, at its own size and scale 1.
inline juce::Image renderComponent (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

// Every channel within the tolerance.
inline bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    const auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };
    return near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed()) &&
           near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue());
}

inline testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected,
                                         int tolerance = 2)
{
    const auto actual = image.getPixelAt (x, y);

    if (isNear (actual, expected, tolerance))
        return testing::AssertionSuccess();

    return testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString (true) << ", expected "
           << expected.toDisplayString (true);
}

inline int countPixels (const juce::Image& image, juce::Rectangle<int> area,
                        const std::function<bool (juce::Colour)>& matches)
{
    auto count = 0;
    area = area.getIntersection (image.getBounds());

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            if (matches (image.getPixelAt (x, y)))
                ++count;

    return count;
}

inline int countPixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour,
                            int tolerance = 2)
{
    return countPixels (image, area, [=] (juce::Colour c) { return isNear (c, colour, tolerance); });
}

// The smallest rectangle holding every matching pixel; empty when none matches.
inline juce::Rectangle<int> boundsOfPixels (const juce::Image& image,
                                            const std::function<bool (juce::Colour)>& matches)
{
    juce::Rectangle<int> bounds;
    auto found = false;

    for (auto y = 0; y < image.getHeight(); ++y)
        for (auto x = 0; x < image.getWidth(); ++x)
            if (matches (image.getPixelAt (x, y)))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = found ? bounds.getUnion (pixel) : pixel;
                found = true;
            }

    return bounds;
}

// The highest alpha in an area: the coverage of a glyph's solid interior.
inline int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    auto alpha = 0;
    countPixels (image, area,
                 [&alpha] (juce::Colour c)
                 {
                     alpha = std::max (alpha, static_cast<int> (c.getAlpha()));
                     return false;
                 });
    return alpha;
}

// How many pixels from the left edge, along the middle row, are of the colour: the thickness of
// an outline drawn there.
inline int leftEdgeRun (const juce::Image& image, juce::Colour colour, int tolerance = 2)
{
    auto run = 0;
    const auto y = image.getHeight() / 2;

    while (run < image.getWidth() && isNear (image.getPixelAt (run, y), colour, tolerance))
        ++run;

    return run;
}

// The pixel at a distance from a centre in a rotary direction (0 straight up, clockwise).
inline juce::Point<int> pixelTowards (juce::Point<double> centre, double angle, double distance)
{
    return {static_cast<int> (std::floor (centre.x + distance * std::sin (angle))),
            static_cast<int> (std::floor (centre.y - distance * std::cos (angle)))};
}

// Paints the component at every size from 1 x 1 to 4 x 4, 1 to 4 pixels high at the given
// widths, and at the given large sizes; any framework assertion fails the running test.
inline void paintAtEverySize (juce::Component& component, std::initializer_list<int> widths,
                              std::initializer_list<juce::Point<int>> largeSizes)
{
    for (auto height = 1; height <= 4; ++height)
    {
        for (auto width = 1; width <= 4; ++width)
        {
            component.setSize (width, height);
            renderComponent (component);
        }

        for (auto width : widths)
        {
            component.setSize (width, height);
            renderComponent (component);
        }
    }

    for (auto size : largeSizes)
    {
        component.setSize (size.x, size.y);
        renderComponent (component);
    }
}

// The mean difference per colour channel between two images over an area (alpha ignored).
inline double meanDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    area = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());
    auto total = 0.0;

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            total += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) +
                     std::abs (p.getBlue() - q.getBlue());
        }

    return area.isEmpty() ? 0.0 : total / (3.0 * area.getWidth() * area.getHeight());
}

// The largest difference of any channel, alpha included, between two images.
inline int largestDifference (const juce::Image& a, const juce::Image& b)
{
    auto largest = 0;
    const auto area = a.getBounds().getIntersection (b.getBounds());

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            largest = std::max ({largest, std::abs (p.getAlpha() - q.getAlpha()),
                                 std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                 std::abs (p.getBlue() - q.getBlue())});
        }

    return largest;
}

// An empty image of the given size, as a look-and-feel's drawing target.
inline juce::Image blankImage (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}
