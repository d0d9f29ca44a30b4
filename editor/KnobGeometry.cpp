/*
 * Turns a knob's bounds and value into a circle and an angle, then draws the body, ring, pointer
 * and value arc from them. Angles are in radians, clockwise from the top. The pointer and the
 * plain arc use whatever colour the caller has set.
 */
#include "KnobGeometry.h"

#include <algorithm>

// At 46 x 46 the line is 5 wide and the radius 23 - 5 = 18, measured to the middle of the line.
// The radius uses lineWidth, so that member must be declared first.
KnobGeometry::KnobGeometry (int x, int y, int width, int height, float proportion, float start, float end)
    : lineWidth (static_cast<double> (static_cast<float> (width) * 5.0f) / 46.0),
      radius (std::min (width / 2, height / 2) - lineWidth), centreX (x + width * 0.5),
      centreY (y + height * 0.5), startAngle (start), angle (start + proportion * (end - start))
{
}

juce::Rectangle<float> KnobGeometry::getCircle() const
{
    return juce::Rectangle<double> (centreX - radius, centreY - radius, 2.0 * radius, 2.0 * radius).toFloat();
}

void KnobGeometry::drawBodyAndRing (juce::Graphics& g, juce::Slider& slider) const
{
    const auto body = slider.findColour (juce::Slider::rotarySliderFillColourId);

    // A transparent body colour leaves just the ring.
    if (!body.isTransparent())
    {
        g.setColour (body);
        g.fillEllipse (getCircle());
    }

    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.drawEllipse (getCircle(), static_cast<float> (lineWidth));
}

void KnobGeometry::fillPointer (juce::Graphics& g, double diameter, double topFromCentre) const
{
    juce::Path pointer;
    pointer.addEllipse (static_cast<float> (-diameter / 2.0), static_cast<float> (topFromCentre),
                        static_cast<float> (diameter), static_cast<float> (diameter));
    // Rotation comes first, while the dot is still placed relative to the origin; moving it first
    // would swing it around the component's corner.
    g.fillPath (pointer, juce::AffineTransform::rotation (angle).translated (static_cast<float> (centreX),
                                                                             static_cast<float> (centreY)));
}

void KnobGeometry::strokeArc (juce::Graphics& g, double fromAngle, double toAngle) const
{
    const auto r = static_cast<float> (radius);
    juce::Path arc;
    arc.addCentredArc (static_cast<float> (centreX), static_cast<float> (centreY), r, r, 0.0f,
                       static_cast<float> (fromAngle), static_cast<float> (toAngle), true);
    g.strokePath (arc, juce::PathStrokeType (static_cast<float> (lineWidth), juce::PathStrokeType::curved,
                                             juce::PathStrokeType::rounded));
}

void KnobGeometry::strokeValueArc (juce::Graphics& g, bool showDotAtStart) const
{
    // The overshoot gives the arc some length at the start angle, where it shows as a dot. Exact
    // comparison works because a proportion of 0 yields exactly the start angle.
    if (showDotAtStart || angle != startAngle)
        strokeArc (g, startAngle, static_cast<double> (angle) + arcOvershoot);
}

void KnobGeometry::drawValueArc (juce::Graphics& g, int x, int y, int width, int height, float proportion,
                                 float start, float end, juce::Slider& slider, bool showDotAtStart)
{
    const KnobGeometry knob (x, y, width, height, proportion, start, end);

    if (!knob.hasRing())
        return;

    g.setColour (slider.findColour (juce::Slider::trackColourId));
    knob.strokeValueArc (g, showDotAtStart);
}
