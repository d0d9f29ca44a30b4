/*
 * Draws buttons, combo boxes and bar sliders with one look and compares what they show with
 * palette colours. The button and combo box checks hand their expected colours to shared probes,
 * while the slider test renders each bar and samples pixels itself. The last test paints over a
 * spread of sizes and expects no colour. Where a test makes its own controls, the look is declared
 * before them, so it outlives them.
 */
#include "editor/PeloraTrackLookAndFeel.h"
#include "editor/Palette.h"
#include "support/ButtonProbe.h"
#include "support/ComboBoxProbe.h"
#include "support/DefaultLookScope.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

TEST (PeloraTrackLookAndFeel, FillsTextButtonsByState)
{
    DefaultLookScope defaults;
    PeloraTrackLookAndFeel look;
    // Down wins over on: with both set, the last row expects the same colour31 as down alone.
    ButtonProbe::expectFills (look, {
                                        {"up", false, false, Palette::colour28},
                                        {"down", true, false, Palette::colour31},
                                        {"on", false, true, juce::Colour (0xff141414)},
                                        {"down while on", true, true, Palette::colour31},
                                    });
}

TEST (PeloraTrackLookAndFeel, TrackBoxesShowTheirTextClosedAndOpen)
{
    DefaultLookScope defaults;
    PeloraTrackLookAndFeel look;

    // Closed, the text takes this look's own light text colour on the dark box.
    ComboBoxProbe::expectBoxLook (look, {Palette::colour29, Palette::colour28, Palette::colour28,
                                         Palette::colour22, Palette::colour21});
}

TEST (PeloraTrackLookAndFeel, DrawsBarSlidersAsRoundedBars)
{
    DefaultLookScope defaults;
    PeloraTrackLookAndFeel look;

    struct Case
    {
        juce::Slider::SliderStyle style;
        double value;
        juce::Point<int> barPixel;
        juce::Point<int> emptyPixel;
    };

    // On the 160 by 33 slider a value of 0.5 fills half: x 40 lies in the bar and x 120 beyond it.
    // The vertical bar grows from the bottom, so y 28 is filled and y 5 is empty. At 0.0 there is
    // no bar to sample, which the negative barPixel marks.
    const Case cases[] = {
        {juce::Slider::LinearBar, 0.5, {40, 16}, {120, 16}},
        {juce::Slider::LinearBarVertical, 0.5, {80, 28}, {80, 5}},
        {juce::Slider::LinearBar, 0.0, {-1, -1}, {5, 16}},
    };

    for (const auto& c : cases)
    {
        juce::Slider bar (c.style, juce::Slider::NoTextBox);
        bar.setLookAndFeel (&look);
        bar.setRange (0.0, 1.0);
        bar.setValue (c.value);
        bar.setSize (160, 33);

        const auto image = renderComponent (bar);
        EXPECT_TRUE (pixelIs (image, c.emptyPixel.x, c.emptyPixel.y, Palette::colour27)) << c.value;
        // Holds at value 0.0 too, where x 5 is already empty, so this edge colour does not depend
        // on the bar's length.
        EXPECT_TRUE (pixelIs (image, 1, 16, Palette::colour28));

        if (c.barPixel.x >= 0)
        {
            EXPECT_TRUE (pixelIs (image, c.barPixel.x, c.barPixel.y, Palette::colour28)) << c.value;
        }

        bar.setLookAndFeel (nullptr);
    }
}

TEST (PeloraTrackLookAndFeel, PaintsItsControlsAtAnySize)
{
    DefaultLookScope defaults;
    PeloraTrackLookAndFeel look;
    juce::TextButton button ("A");
    juce::ComboBox box;
    box.addItem ("x4", 1);
    box.setSelectedId (1);
    juce::Slider bar (juce::Slider::LinearBar, juce::Slider::TextBoxAbove);
    bar.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 0, 0);
    bar.setRange (40.0, 200.0);
    bar.setTextValueSuffix (" BPM");
    juce::Slider cell (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox);

    for (juce::Component* component : std::initializer_list<juce::Component*>{&button, &box, &bar, &cell})
    {
        component->setLookAndFeel (&look);
        paintAtEverySize (*component, {33, 44, 160, 206}, {{44, 44}, {216, 43}, {278, 43}, {59, 59}});
        component->setLookAndFeel (nullptr);
    }
}
