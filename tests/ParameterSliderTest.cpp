/*
 * Tests the editor's basic knob: its tooltip text, its value arc, its handling of the right mouse
 * button and its painting at different sizes. The arc is tested twice, once by calling the drawing
 * method on a blank image and once by rendering the whole knob with the default look. The mouse
 * tests send presses and drags through a simulated mouse and count the knob's callbacks, so they
 * can tell a changed value from a gesture that merely started.
 */
#include "editor/ParameterSlider.h"
#include "support/DefaultLookScope.h"
#include "support/DesktopMouse.h"
#include "support/KnobProbe.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
constexpr auto pi = juce::MathConstants<double>::pi;

// Counts the knob's drag gestures and value changes.
struct KnobWatch
{
    // The callbacks capture this object's address, so it must stay where it is while the knob can
    // still fire them. They also replace any drag or value callbacks the knob had before.
    explicit KnobWatch (KEP::ParameterSlider& knob)
    {
        knob.onDragStart = [this] { ++dragStarts; };
        knob.onDragEnd = [this] { ++dragEnds; };
        knob.onValueChange = [this] { ++valueChanges; };
    }

    int dragStarts = 0;
    int dragEnds = 0;
    int valueChanges = 0;
};
} // namespace

TEST (ParameterSlider, TellsItsValueAsTooltipUnlessGivenAnotherText)
{
    KEP::ParameterSlider knob;
    // No interval is given, so values are not snapped and a third reaches the tooltip unrounded.
    knob.setRange (0.0, 1000.0);

    const std::pair<double, const char*> cases[] = {{150.0, "150"}, {0.5, "0.5"}, {1.0 / 3.0, "0.333333"}};

    for (const auto& [value, text] : cases)
    {
        knob.setValue (value);
        EXPECT_EQ (knob.getTooltip(), text);
    }

    // Once set, this function supplies the whole tooltip, although the value is still a third.
    knob.valueText = [] { return juce::String ("50 %"); };
    EXPECT_EQ (knob.getTooltip(), "50 %");
    // A knob starts with -1, which is no valid parameter index, until one is assigned.
    EXPECT_EQ (knob.parameterIndex, -1);
}

TEST (ParameterSlider, DrawsItsOwnArcOnlyAwayFromTheStart)
{
    KEP::ParameterSlider knob;
    KnobProbe::setUp (knob);
    const auto arc = KnobProbe::arcColour;

    struct Case
    {
        float proportion;
        double angle;
        bool arcShows;
    };

    // The sweep is 1.2 pi to 2.8 pi. At proportion 0.25 the arc ends at 1.2 + 0.25 * 1.6 = 1.6 pi,
    // so 1.4 is lit and 1.8 is not. The angle pi lies in the gap below the sweep and stays empty
    // even at 1.
    const Case cases[] = {{0.0f, 1.25 * pi, false}, {0.0f, 2.0 * pi, false}, {1.0f, 1.25 * pi, true},
                          {1.0f, 2.0 * pi, true},   {1.0f, 2.75 * pi, true}, {1.0f, pi, false},
                          {0.25f, 1.4 * pi, true},  {0.25f, 1.8 * pi, false}};

    for (const auto& c : cases)
    {
        // A fresh image for each case keeps an earlier arc from showing through. The inner scope
        // ends the drawing before any pixel is read.
        auto image = blankImage (75, 75);
        {
            juce::Graphics g (image);
            knob.drawValueArc (g, 0, 0, 75, 75, c.proportion, 1.2f * juce::MathConstants<float>::pi,
                               2.8f * juce::MathConstants<float>::pi, knob);
        }

        const auto p = KnobProbe::ringPixel (c.angle);

        if (c.arcShows)
        {
            EXPECT_TRUE (pixelIs (image, p.x, p.y, arc)) << c.proportion << " at " << c.angle;
        }
        else
        {
            // The method draws no ring of its own, so where there is no arc the image must still
            // be fully transparent.
            EXPECT_EQ (image.getPixelAt (p.x, p.y).getAlpha(), 0) << c.proportion << " at " << c.angle;
        }
    }

    // At the start nothing at all.
    auto image = blankImage (75, 75);
    {
        juce::Graphics g (image);
        knob.drawValueArc (g, 0, 0, 75, 75, 0.0f, 3.7699f, 8.7965f, knob);
    }
    // Looks at the whole image, not just points on the ring, so a stray dot or line cap at the
    // start angle would be caught too.
    EXPECT_EQ (maxAlpha (image, image.getBounds()), 0);
}

TEST (ParameterSlider, PaintsTheLooksKnobUnderItsArc)
{
    DefaultLookScope defaults;
    KEP::ParameterSlider knob;
    KnobProbe::setUp (knob);

    // At 0 only the ring and the pointer dot; at 1 the arc over the whole range.
    KnobProbe::expectArcs (knob, {{0.0, 1.3, false},
                                  {0.0, 2.0, false},
                                  {0.0, 2.7, false},
                                  {1.0, 1.3, true},
                                  {1.0, 2.0, true},
                                  {1.0, 2.7, true},
                                  {1.0, 1.0, false}});
}

TEST (ParameterSlider, RightPressCallsBackAndLeavesValueAndGesturesAlone)
{
    KEP::ParameterSlider knob;
    KnobProbe::setUp (knob);
    knob.setValue (0.5);
    KnobWatch watch (knob);
    DesktopMouse mouse (knob);

    // No callback: nothing at all.
    mouse.drag (knob, juce::ModifierKeys::rightButtonModifier, {37, 40}, {{37, 10}});
    // Without a callback the press must still be swallowed: dragging up 30 pixels would otherwise
    // raise the value.
    EXPECT_EQ (knob.getValue(), 0.5);
    EXPECT_EQ (watch.dragStarts, 0);

    auto rightClicks = 0;
    knob.onRightClick = [&rightClicks] { ++rightClicks; };

    for (auto press = 1; press <= 3; ++press)
    {
        mouse.click (knob, {37, 40}, juce::ModifierKeys::rightButtonModifier);
        // Checked after each press, so a callback that fires twice or comes late is noticed at
        // once.
        EXPECT_EQ (rightClicks, press);
    }

    // A left drag changes the value within one gesture...
    mouse.drag (knob, juce::ModifierKeys::leftButtonModifier, {37, 60}, {{37, 50}, {37, 40}});
    const auto afterLeftDrag = knob.getValue();
    // Dragging upwards, from y = 60 to y = 40, raises the value.
    EXPECT_GT (afterLeftDrag, 0.5);
    EXPECT_EQ (watch.dragStarts, 1);
    EXPECT_EQ (watch.dragEnds, 1);
    // How many changes one drag reports is not fixed here; the count is only kept to show that the
    // next right drag adds none.
    const auto changes = watch.valueChanges;

    // ...and a right press that moves afterwards changes nothing, outside any gesture.
    mouse.drag (knob, juce::ModifierKeys::rightButtonModifier, {37, 40}, {{37, 41}, {37, 5}, {60, 70}});
    // Three clicks and this one drag: the callback belongs to the press, so the three moves add
    // nothing.
    EXPECT_EQ (rightClicks, 4);
    EXPECT_EQ (knob.getValue(), afterLeftDrag);
    EXPECT_EQ (watch.valueChanges, changes);
    EXPECT_EQ (watch.dragStarts, 1);
    EXPECT_EQ (watch.dragEnds, 1);

    // Left drags still work after it.
    mouse.drag (knob, juce::ModifierKeys::leftButtonModifier, {37, 40}, {{37, 60}});
    EXPECT_LT (knob.getValue(), afterLeftDrag);
    EXPECT_EQ (watch.dragStarts, 2);
}

// The attachment gives every knob a double-click return to the parameter's default; only a left
// double click may reach it.
TEST (ParameterSlider, ARightDoubleClickNeverResetsTheValue)
{
    KEP::ParameterSlider knob;
    KnobProbe::setUp (knob);
    // Set by hand to 0.0, away from the current 0.5, so that a reset would show in the value.
    knob.setDoubleClickReturnValue (true, 0.0);
    knob.setValue (0.5);
    KnobWatch watch (knob);
    auto rightClicks = 0;
    knob.onRightClick = [&rightClicks] { ++rightClicks; };
    DesktopMouse mouse (knob);

    mouse.doubleClick (knob, {37, 40}, juce::ModifierKeys::rightButtonModifier);
    // A double click is two presses, and each one calls back.
    EXPECT_EQ (rightClicks, 2);
    EXPECT_EQ (knob.getValue(), 0.5);
    EXPECT_EQ (watch.valueChanges, 0);
    EXPECT_EQ (watch.dragStarts, 0);
    EXPECT_EQ (watch.dragEnds, 0);

    // The same double click with the left button does reset it, so the mouse's clicks were quick.
    mouse.doubleClick (knob, {37, 40}, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (knob.getValue(), 0.0);
    // Still 2: the left double click never reaches the right-click callback.
    EXPECT_EQ (rightClicks, 2);
}

TEST (ParameterSlider, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    KEP::ParameterSlider knob;
    KnobProbe::setUp (knob);
    // A value away from the start makes the knob draw an arc at each size.
    knob.setValue (0.7);
    paintAtEverySize (knob, {75}, {{101, 101}});
}
