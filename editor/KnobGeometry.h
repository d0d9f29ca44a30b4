#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where a rotary knob drawn into (x, y, width, height) puts its ring, pointer and value arc.
// Angles are the framework's rotary ones: 0 straight up, growing clockwise.
class KnobGeometry
{
public:
    KnobGeometry (int x, int y, int width, int height, float proportion, float startAngle, float endAngle);

    // A knob too small for a ring (a pixel or two wide) draws nothing.
    bool hasRing() const { return radius > 0.0; }

    juce::Rectangle<float> getCircle() const;

    // The body in the slider's fill colour and the ring in its outline colour. A transparent
    // body is not filled at all: it would change no pixel, and the knobs repaint often.
    void drawBodyAndRing (juce::Graphics& g, juce::Slider& slider) const;

    // The pointer circle of the given diameter whose top, for a knob pointing up, lies at
    // topFromCentre; turned to the value and moved to the centre.
    void fillPointer (juce::Graphics& g, double diameter, double topFromCentre) const;

    // An arc along the ring, round-capped, in the current colour.
    void strokeArc (juce::Graphics& g, double fromAngle, double toAngle) const;

    // The arc from the start angle to the value; at the start angle nothing (showDotAtStart
    // false) or a round dot.
    void strokeValueArc (juce::Graphics& g, bool showDotAtStart) const;

    // The value arc of a knob drawn into (x, y, width, height), in the slider's track colour.
    static void drawValueArc (juce::Graphics& g, int x, int y, int width, int height, float proportion,
                              float startAngle, float endAngle, juce::Slider& slider, bool showDotAtStart);

    const double lineWidth;
    const double radius;
    const double centreX;
    const double centreY;
    const float startAngle;
    const float angle;

    // Past the value by a hair, so that an arc of no length still gets its round caps.
    static constexpr double arcOvershoot = 0.00001;
};
