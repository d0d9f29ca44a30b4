/*
 * Checks how KEPLookAndFeel colours and draws JUCE controls, mostly by rendering a control to an
 * image and testing single pixels, runs or counts of them. The first two tests need no control:
 * they fix the rounding of the brightening function and the colours the look derives with it.
 * Tests that draw create the look before the controls, attach it, and detach it with a null
 * pointer at the end, because JUCE does not allow a look to be destroyed while a component still
 * uses it. The last two tests cover the embedded icons and painting over a wide range of sizes.
 */
#include "editor/KEPLookAndFeel.h"
#include "editor/Palette.h"
#include "support/DefaultLookScope.h"
#include "support/KnobProbe.h"
#include "support/PixelProbe.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace
{
// One call of brightened and its result. Each colour channel c becomes 255 - factor * (255 - c)
// with the fraction dropped, and alpha stays as it is. A smaller factor therefore gives a lighter
// colour, and 1 would change nothing.
struct Brightening
{
    juce::uint32 colour;
    float factor;
    juce::uint32 expected;
};
} // namespace

TEST (KEPLookAndFeel, BrightensTowardWhiteTruncating)
{
    // Black by 0.5 gives 127.5, cut to 127 or 7f, where rounding would give 80. For b9, 185, the
    // distance to white is 70; 70 * 0.714 is 50, which leaves 205 or cd. The last case shows alpha
    // 80 kept.
    const Brightening cases[] = {
        {0xff000000, 0.5f, 0xff7f7f7f},        {0xff000000, 0.90909088f, 0xff171717},
        {0xff000000, 0.71428573f, 0xff484848}, {0xffb9b9b9, 0.71428573f, 0xffcdcdcd},
        {0xff000000, 0.8333333f, 0xff2a2a2a},  {0x80102030, 0.5f, 0x80878f97},
    };

    for (const auto& c : cases)
        EXPECT_EQ (brightened (juce::Colour (c.colour), c.factor).getARGB(), c.expected)
            << std::hex << c.colour << " by " << c.factor;
}

TEST (KEPLookAndFeel, DerivesItsLighterColoursFromItsOwnTable)
{
    KEPLookAndFeel look;

    // The first four values are results from the test above: black by 0.5, black by 0.909, b9b9b9
    // by 0.714 and black by 0.833. A change to the look's base colours or to the rounding shows up
    // here.
    const std::pair<int, juce::uint32> derived[] = {
        {juce::Slider::rotarySliderOutlineColourId, 0xff7f7f7f},
        {juce::TextButton::buttonOnColourId, 0xff171717},
        {juce::PopupMenu::highlightedTextColourId, 0xffcdcdcd},
        {juce::PopupMenu::highlightedBackgroundColourId, 0xff2a2a2a},
        {juce::Slider::thumbColourId, 0xffa59cff},
        {juce::ComboBox::focusedOutlineColourId, 0xffff2136},
    };

    for (const auto& [id, colour] : derived)
        EXPECT_EQ (look.findColour (id).getARGB(), colour) << std::hex << id;
}

TEST (KEPLookAndFeel, FillsTextButtonsByPressAndToggleState)
{
    KEPLookAndFeel look;
    juce::TextButton button;
    button.setLookAndFeel (&look);
    button.setSize (40, 30);

    struct Case
    {
        bool down;
        bool on;
        juce::uint32 fill;
    };

    // Being pressed wins over being toggled on: both pressed cases expect 484848, and 171717 shows
    // only while the button is on and not held.
    for (const auto& c : {Case{false, false, 0xff000000}, Case{true, false, 0xff484848},
                          Case{false, true, 0xff171717}, Case{true, true, 0xff484848}})
    {
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setState (c.down ? juce::Button::buttonDown : juce::Button::buttonNormal);
        // The button has no text, so its centre pixel shows the plain fill.
        EXPECT_TRUE (pixelIs (renderComponent (button), 20, 15, juce::Colour (c.fill)))
            << "down " << c.down << " on " << c.on;
    }

    button.setLookAndFeel (nullptr);
}

TEST (KEPLookAndFeel, DrawsButtonTextOnlyWhereTheIndentsLeaveRoom)
{
    DefaultLookScope defaults;
    KEPLookAndFeel look;
    juce::TextButton button ("W");
    button.setLookAndFeel (&look);
    // With a see-through background and white text, any pixel that is not fully transparent must
    // come from the text.
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);

    struct Case
    {
        int width;
        int height;
        bool drawsText;
    };

    // Under 5 pixels there is no vertical indent; at 10 x 10 the two corner indents take the
    // whole width.
    const Case cases[] = {{40, 40, true}, {14, 10, true}, {10, 10, false}, {40, 4, false},
                          {40, 3, false}, {40, 2, false}, {40, 1, false},  {3, 3, false}};

    for (const auto& c : cases)
    {
        button.setSize (c.width, c.height);
        const auto image = renderComponent (button);
        const auto ink =
            countPixels (image, image.getBounds(), [] (juce::Colour p) { return p.getAlpha() > 0; });
        EXPECT_EQ (ink > 0, c.drawsText) << c.width << " x " << c.height;
    }

    button.setLookAndFeel (nullptr);
}

TEST (KEPLookAndFeel, OutlinesToggleButtonsBySizeAndFillsThemWhenOn)
{
    KEPLookAndFeel look;
    juce::ToggleButton toggle;
    toggle.setLookAndFeel (&look);
    const auto tick = look.findColour (juce::ToggleButton::tickColourId);

    struct Case
    {
        int width;
        int thickness;
    };

    // The integer part of width / 18 * 3.
    for (const auto& c : {Case{17, 2}, Case{18, 3}, Case{36, 6}, Case{5, 0}})
    {
        toggle.setSize (c.width, 17);
        // The toggle is still off here, so the run of tick colour from the left edge ends where
        // the outline does. Switched on, the inside has that colour too.
        EXPECT_EQ (leftEdgeRun (renderComponent (toggle), tick), c.thickness) << c.width;
    }

    toggle.setSize (17, 17);
    toggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (pixelIs (renderComponent (toggle), 8, 8, tick));

    toggle.setToggleState (false, juce::dontSendNotification);
    toggle.setState (juce::Button::buttonDown);
    // At width 17 the outline is 2 pixels thick, so x = 0 lies on it. While the toggle is held
    // down that pixel takes the button colour instead of the tick colour.
    EXPECT_TRUE (
        pixelIs (renderComponent (toggle), 0, 8, look.findColour (juce::TextButton::buttonColourId)));

    toggle.setLookAndFeel (nullptr);
}

TEST (KEPLookAndFeel, ShowsADotAtTheStartOfAKnobAtItsMinimum)
{
    KEPLookAndFeel look;
    juce::Slider knob;
    KnobProbe::setUp (knob);
    knob.setLookAndFeel (&look);

    // At value 0 only the start of the arc, 1.2, is lit, and the points just after it are not. At
    // value 1 the arc reaches past 2.0, while 1.0 lies before its start and stays unlit in both
    // cases.
    KnobProbe::expectArcs (knob, {{0.0, 1.2, true},
                                  {0.0, 1.5, false},
                                  {0.0, 2.0, false},
                                  {0.0, 2.6, false},
                                  {0.0, 1.0, false},
                                  {1.0, 2.0, true},
                                  {1.0, 1.0, false}});

    // The white body inside the ring.
    knob.setValue (0.0);
    EXPECT_TRUE (pixelIs (renderComponent (knob), 37, 48, juce::Colours::white));
    knob.setLookAndFeel (nullptr);
}

TEST (KEPLookAndFeel, FillsVerticalBarsFromTheValueDown)
{
    KEPLookAndFeel look;
    juce::Slider bar (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox);
    bar.setLookAndFeel (&look);
    bar.setRange (0.0, 1.0);
    bar.setValue (0.5);
    bar.setSize (40, 100);

    const auto image = renderComponent (bar);
    // At 0.5 the 100 pixel bar changes colour half way down, so y = 25 and y = 75 each lie well
    // inside one half. The lower colour is the thumb colour from the derived table.
    EXPECT_TRUE (pixelIs (image, 20, 25, juce::Colour (0xff000000)));
    EXPECT_TRUE (pixelIs (image, 20, 75, juce::Colour (0xffa59cff)));
    bar.setLookAndFeel (nullptr);
}

TEST (KEPLookAndFeel, TheEmbeddedIconsParseWithOutlines)
{
    struct Icon
    {
        const char* name;
        const char* data;
        int size;
        bool recoloured;
    };

    const Icon icons[] = {
        {"checkMark", BinaryData::checkMark_svg, BinaryData::checkMark_svgSize, false},
        {"cross", BinaryData::cross_svg, BinaryData::cross_svgSize, false},
        {"plus", BinaryData::plus_svg, BinaryData::plus_svgSize, false},
        {"minus", BinaryData::minus_svg, BinaryData::minus_svgSize, false},
        {"arrowDown", BinaryData::arrowDown_svg, BinaryData::arrowDown_svgSize, true},
        {"arrowUp", BinaryData::arrowUp_svg, BinaryData::arrowUp_svgSize, true},
        {"pencil", BinaryData::pencil_svg, BinaryData::pencil_svgSize, true},
    };

    for (const auto& icon : icons)
    {
        const auto drawable =
            juce::Drawable::createFromImageData (icon.data, static_cast<size_t> (icon.size));
        // JUCE returns null for data it cannot parse, so the test must stop before the pointer is
        // used.
        ASSERT_NE (drawable, nullptr) << icon.name;
        // An SVG can parse and still contain nothing to draw, which only an empty outline reveals.
        EXPECT_FALSE (drawable->getOutlineAsPath().isEmpty()) << icon.name;

        // The looks recolour these by replacing opaque black.
        if (icon.recoloured)
        {
            // replaceColour returns true only if it changed something, so an icon saved in a
            // slightly different black fails here and would otherwise keep its own colour in the
            // editor.
            EXPECT_TRUE (drawable->replaceColour (juce::Colour (0xff000000), juce::Colours::red))
                << icon.name;
        }
    }

    KEPLookAndFeel look;
    EXPECT_FALSE (look.getTickShape (10.0f).isEmpty());
}

TEST (KEPLookAndFeel, PaintsItsControlsAtAnySize)
{
    DefaultLookScope defaults;
    KEPLookAndFeel look;

    juce::TextButton button ("Text");
    juce::ToggleButton toggle;
    juce::ComboBox box;
    box.addItem ("FM", 1);
    box.setSelectedId (1);

    // The sliders are owned here, as components cannot be copied into a vector; the components
    // list below only borrows pointers and must not outlive them.
    std::vector<std::unique_ptr<juce::Slider>> sliders;

    for (const auto style :
         {juce::Slider::RotaryVerticalDrag, juce::Slider::LinearBar, juce::Slider::LinearBarVertical,
          juce::Slider::LinearVertical, juce::Slider::LinearHorizontal, juce::Slider::TwoValueHorizontal})
    {
        sliders.push_back (std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox));
        sliders.back()->setRange (0.0, 1.0);

        // A two-value slider is set by its pair of thumbs and has no single current value, so it
        // needs its own call. The positions in mid-range leave something to draw on both sides.
        if (style == juce::Slider::TwoValueHorizontal)
            sliders.back()->setMinAndMaxValues (0.25, 0.75);
        else
            sliders.back()->setValue (0.5);
    }

    std::vector<juce::Component*> components{&button, &toggle, &box};

    for (auto& slider : sliders)
        components.push_back (slider.get());

    for (auto* component : components)
    {
        component->setLookAndFeel (&look);
        // No colours are compared here; the sizes include very small and uneven ones, where
        // indents and corner radii can use up the whole area.
        paintAtEverySize (*component, {44, 160}, {{101, 101}, {216, 43}, {59, 59}});
        component->setLookAndFeel (nullptr);
    }
}
