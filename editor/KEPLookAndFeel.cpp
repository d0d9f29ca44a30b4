/*
 * Paints flat, two-pixel-rounded buttons, combo boxes, linear sliders and rotary knobs. The
 * constructor fills a colour table that the drawing methods later query, mostly through the
 * component being drawn, so that a colour set on one control overrides the table. Buttons share
 * one background fill, while the combo box's arrow and label both take their size from the font
 * chosen for the box. A linear slider is painted as a background and then a thumb carrying the
 * value. A knob's measurements come from KnobGeometry, with its body and ring, value arc and
 * pointer laid down in that order.
 */
#include "KEPLookAndFeel.h"

#include "BinaryData.h"
#include "EmbeddedTypeface.h"
#include "KnobGeometry.h"
#include "MenuWindowRepainter.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

// A factor of 1 changes nothing and 0 gives white. With 0.5 a channel of 100 becomes 255 - 155 *
// 0.5 = 177.5, stored as 177. Factors are expected to lie between 0 and 1, since a larger one
// darkens and can push a channel below zero, outside what the cast to uint8 can represent.
juce::Colour brightened (juce::Colour colour, float factor)
{
    const auto channel = [factor] (juce::uint8 c)
    { return static_cast<juce::uint8> (255.0f - (255.0f - static_cast<float> (c)) * factor); };

    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()),
                         colour.getAlpha());
}

KEPLookAndFeel::KEPLookAndFeel()
{
    // Fonts made without a typeface name, such as the one getComboBoxFont returns, resolve to this
    // typeface while this look is in use.
    setDefaultSansSerifTypeface (EmbeddedTypeface::get());

    setColour (juce::Label::backgroundColourId, Palette::colour1);
    setColour (juce::Label::textColourId, Palette::colour7);
    setColour (juce::Label::outlineColourId, Palette::colour0);
    setColour (juce::Label::backgroundWhenEditingColourId, Palette::colour2);
    setColour (juce::Label::textWhenEditingColourId, Palette::colour8);
    setColour (juce::Label::outlineWhenEditingColourId, Palette::colour0);
    setColour (juce::ComboBox::backgroundColourId, Palette::colour5);
    setColour (juce::ComboBox::textColourId, Palette::colour6);
    setColour (juce::ComboBox::outlineColourId, Palette::colour1);
    setColour (juce::ComboBox::buttonColourId, Palette::colour1);
    setColour (juce::ComboBox::arrowColourId, Palette::colour1);
    setColour (juce::ComboBox::focusedOutlineColourId, Palette::colour10);
    setColour (juce::Slider::trackColourId, Palette::colour1);
    setColour (juce::Slider::thumbColourId, juce::Colour (0xffa59cff));
    setColour (juce::Slider::textBoxTextColourId, Palette::colour6);
    setColour (juce::Slider::textBoxOutlineColourId, Palette::colour3);
    setColour (juce::Slider::backgroundColourId, Palette::colour0);
    setColour (juce::Slider::rotarySliderFillColourId, Palette::colour2);
    // Halfway between colour1 and white, so the ring stands out from parts drawn in plain colour1,
    // such as the value arc laid over it.
    setColour (juce::Slider::rotarySliderOutlineColourId, brightened (Palette::colour1, 0.5f));
    setColour (juce::Slider::textBoxBackgroundColourId, Palette::colour0);
    setColour (juce::Slider::textBoxHighlightColourId, Palette::colour0);
    setColour (juce::ToggleButton::tickColourId, Palette::colour8);
    setColour (juce::ToggleButton::textColourId, Palette::colour6);
    setColour (juce::ToggleButton::tickDisabledColourId, Palette::colour9);
    setColour (juce::TextButton::buttonColourId, Palette::colour1);
    // Reads back the button colour, so it must follow the line that sets it. The result is stored
    // as a fixed value: a derived look that changes buttonColourId later has to set the on colour
    // too. At this factor a channel of 0 becomes 23.
    setColour (juce::TextButton::buttonOnColourId,
               brightened (findColour (juce::TextButton::buttonColourId), 0.90909088f));
    setColour (juce::TextButton::textColourOffId, Palette::colour1);
    setColour (juce::TextButton::textColourOnId, Palette::colour1);
    setColour (juce::PopupMenu::backgroundColourId, Palette::colour1);
    setColour (juce::PopupMenu::textColourId, Palette::colour7);
    setColour (juce::PopupMenu::headerTextColourId, Palette::colour0);
    // Derived from the menu text colour set above, and the highlighted background below likewise
    // from the menu background; both entries must already be in the table.
    setColour (juce::PopupMenu::highlightedTextColourId,
               brightened (findColour (juce::PopupMenu::textColourId), 0.71428573f));
    setColour (juce::PopupMenu::highlightedBackgroundColourId,
               brightened (findColour (juce::PopupMenu::backgroundColourId), 0.8333333f));
}

std::unique_ptr<juce::Drawable> KEPLookAndFeel::makeIcon (const char* data, int size)
{
    // A negative size is raised to 0 first, because the cast to size_t would turn it into an
    // enormous length. Data that JUCE cannot read as an image gives a null pointer, which callers
    // have to test.
    return juce::Drawable::createFromImageData (data, static_cast<size_t> (std::max (size, 0)));
}

void KEPLookAndFeel::fillButtonBackground (juce::Graphics& g, juce::Button& button, bool isDown,
                                           juce::Colour pressedColour)
{
    // Being pressed takes precedence over the toggle state, so a button that is on still shows the
    // press.
    g.setColour (isDown ? pressedColour
                        : button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                                     : juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (button.getWidth()),
                            static_cast<float> (button.getHeight()), 2.0f);
}

// The requested height is ignored and the outline keeps the icon's own coordinates, so the caller
// has to scale it to fit. If the icon cannot be loaded the path is empty.
juce::Path KEPLookAndFeel::getTickShape (float)
{
    if (auto tick = makeIcon (BinaryData::checkMark_svg, BinaryData::checkMark_svgSize))
        return tick->getOutlineAsPath();

    return {};
}

void KEPLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                           bool shouldDrawButtonAsDown)
{
    // The pressed colour is derived from the off colour even when the button is on, so both states
    // look the same while held down. The highlight flag is unused, so hovering does not change the
    // background.
    fillButtonBackground (g, button, shouldDrawButtonAsDown,
                          brightened (button.findColour (juce::TextButton::buttonColourId), 0.71428573f));
}

void KEPLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool,
                                     bool shouldDrawButtonAsDown)
{
    // A button under five pixels has no vertical indent to divide the corner by; it shows no text.
    const auto height = button.getHeight();
    // Rounds a tenth of the height to the nearest pixel: 24 gives 2, 5 gives 1 and 4 gives 0. The
    // test below must stay ahead of the indent divisions.
    const auto yIndent = static_cast<int> (std::floor (height * 0.1 + 0.5));

    if (yIndent <= 0)
        return;

    g.setFont (getTextButtonFont (button, height));

    auto colour = button.findColour (button.getToggleState() || shouldDrawButtonAsDown
                                         ? juce::TextButton::textColourOnId
                                         : juce::TextButton::textColourOffId);

    // Works on the colour already chosen, so a disabled button keeps its on or off colour at half
    // the opacity.
    if (!button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);

    const auto width = button.getWidth();
    const auto cornerSize = std::min (width, height) / 2;
    // An edge joined to a neighbouring button gets half the indent. For an 80 x 24 button the
    // corner is 12 and yIndent 2, so a free edge is indented by 6 and a joined one by 3; with both
    // edges free, 68 pixels are left for the text.
    const auto leftIndent = cornerSize / (button.isConnectedOnLeft() ? 2 * yIndent : yIndent);
    const auto rightIndent = cornerSize / (button.isConnectedOnRight() ? 2 * yIndent : yIndent);
    const auto textWidth = width - leftIndent - rightIndent;

    // Tiny buttons can use up their width in indents: 4 x 8 has a corner of 2 and a yIndent of 1,
    // leaving 4 - 2 - 2 = 0. Otherwise the text may wrap to two lines and be squeezed to half its
    // width before it is cut short.
    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, height - 2 * yIndent,
                          juce::Justification::centred, 2, 0.5f);
}

void KEPLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool,
                                       bool shouldDrawButtonAsDown)
{
    g.setColour (shouldDrawButtonAsDown ? button.findColour (juce::TextButton::buttonColourId)
                                        : button.findColour (juce::ToggleButton::tickColourId));

    const auto area = button.getLocalBounds();
    // The border is a sixth of the width, cut to whole pixels: 3 for a width of 18 and still 3 for
    // 20. When the button is on, the fill below covers the same area in the same colour, giving a
    // solid block.
    g.drawRect (area, static_cast<int> (static_cast<float> (button.getWidth()) / 18.0f * 3.0f));

    if (button.getToggleState())
        g.fillRect (area);
}

juce::Component* KEPLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    // Without a parent in the options this is null, and JUCE opens the menu as a desktop window of
    // its own.
    return options.getParentComponent();
}

void KEPLookAndFeel::preparePopupMenuWindow (juce::Component& menuWindow)
{
    juce::LookAndFeel_V4::preparePopupMenuWindow (menuWindow);
    KEP::MenuWindowRepainter::follow (menuWindow);
}

void KEPLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                   juce::ComboBox& box)
{
    // The frame is inset by one pixel because the two-pixel outline is centred on its edge; at the
    // full bounds the outer half would be clipped.
    const juce::Rectangle<float> frame (1.0f, 1.0f, static_cast<float> (width - 2),
                                        static_cast<float> (height - 2));
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (frame, 2.0f);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (frame, 2.0f, 2.0f);

    // A downward arrow with a stem, in a square at the right end of the box.
    const auto s = getComboBoxFont (box).getAscent() * 0.77f;
    // The same margin is used above, below and to the right of the arrow. For a 100 x 20 box and a
    // font ascent of 10, s is 7.7, m is 6.15 and the arrow starts at x0 = 86.15.
    const auto m = (static_cast<float> (box.getHeight()) - s) * 0.5f;
    const auto x0 = static_cast<float> (box.getWidth()) - s - m;
    const auto yMid = static_cast<float> (height / 2);

    // One continuous path: from the right barb to the tip, out to the left barb and back, up the
    // stem and back, then closed to the right barb. Each line is retraced, so the path encloses no
    // area and the stroke gives the arrow its shape.
    juce::Path arrow;
    arrow.startNewSubPath (x0 + s, yMid);
    arrow.lineTo (x0 + s / 2, m + s);
    arrow.lineTo (x0, yMid);
    arrow.lineTo (x0 + s / 2, m + s);
    arrow.lineTo (x0 + s / 2, m);
    arrow.lineTo (x0 + s / 2, m + s);
    arrow.closeSubPath();

    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    // The line width grows with the box and is 2 pixels at a height of 22.
    g.strokePath (arrow, juce::PathStrokeType (static_cast<float> (height) * 2.0f / 22.0f,
                                               juce::PathStrokeType::beveled, juce::PathStrokeType::rounded));
    g.fillPath (arrow);
}

juce::Font KEPLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // A box 20 pixels high gets a 15.4-pixel font. The arrow and the label position are both
    // computed from this font, so overriding this method in a derived look moves them as well.
    return juce::Font (static_cast<float> (box.getHeight()) * 0.77f);
}

void KEPLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto font = getComboBoxFont (box);
    const auto d = (static_cast<float> (box.getHeight()) - font.getAscent()) * 0.5f;
    // Leaves d / 2 free on either side. With a height of 20 and an ascent of 10, d is 5, so the
    // label starts at 2 and is 5 narrower than the box; it shares the arrow's area.
    label.setBounds (static_cast<int> (d * 0.5f), 0,
                     static_cast<int> (static_cast<float> (box.getWidth()) - d), box.getHeight());
}

void KEPLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPos, float minSliderPos, float maxSliderPos,
                                       juce::Slider::SliderStyle style, juce::Slider& slider)
{
    drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);

    // Bars show their value as a filled length and take no thumb.
    if (style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearVertical)
        drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void KEPLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                 float sliderPos, float minSliderPos, float maxSliderPos,
                                                 juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto fx = static_cast<float> (x);
    const auto fy = static_cast<float> (y);
    const auto fw = static_cast<float> (width);
    const auto fh = static_cast<float> (height);

    switch (style)
    {
    case juce::Slider::LinearBar:
    case juce::Slider::LinearBarVertical:
    {
        g.fillAll (slider.findColour (juce::Slider::trackColourId));
        g.setColour (slider.findColour (juce::Slider::thumbColourId));

        // A horizontal bar fills from its left edge to the value. A vertical one fills from the
        // value downwards, because pixel positions shrink as the value rises.
        if (style == juce::Slider::LinearBar)
            g.fillRect (fx, fy, sliderPos - fx, fh);
        else
            g.fillRect (fx, sliderPos, fw, fh - sliderPos);

        // The border follows the shorter side: 20 pixels give 0.9, and from about 34 pixels on it
        // stays at 1.5.
        g.drawRect (slider.getLocalBounds().toFloat(), std::min (std::min (fh, fw) * 0.45f, 15.0f) * 0.1f);
        break;
    }
    case juce::Slider::LinearHorizontal:
        g.setColour (slider.findColour (juce::Slider::trackColourId));
        g.fillRect (x, y + height / 2 - 1, width, 2);
        drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        break;
    case juce::Slider::LinearVertical:
        g.setColour (slider.findColour (juce::Slider::trackColourId));
        g.fillRect (x + width / 2 - 1, y, 2, height);
        drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        break;
    default:
        juce::LookAndFeel_V3::drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos,
                                                          maxSliderPos, style, slider);
        break;
    }
}

void KEPLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPos, float, float, juce::Slider::SliderStyle style,
                                            juce::Slider& slider)
{
    const auto vertical = style == juce::Slider::LinearVertical;

    if (!vertical && style != juce::Slider::LinearHorizontal)
        return;

    // A box as tall as a line of text (across the track when horizontal), centred on the value.
    const auto along = static_cast<int> (g.getCurrentFont().getHeight() + 8.0f);
    const auto across = static_cast<int> ((vertical ? width : height) * 0.9);
    const auto start = static_cast<int> (sliderPos - static_cast<float> (along / 2));
    const auto thumb = vertical ? juce::Rectangle<int> (x + (width - across) / 2, start, across, along)
                                : juce::Rectangle<int> (start, y + (height - across) / 2, along, across);

    const auto track = slider.findColour (juce::Slider::trackColourId);
    g.setColour (track);
    // The shadow, four pixels down and to the right, has to be drawn before the box that partly
    // covers it.
    g.fillRect (thumb.translated (4, 4));
    // Asks this look rather than the slider, so a thumb colour set on a single slider affects the
    // bar styles but not this box.
    g.setColour (findColour (juce::Slider::thumbColourId));
    g.fillRect (thumb);
    g.setColour (track);
    g.drawRect (thumb, 2);

    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    // With 0 decimal places juce::String prints as many digits as the number needs instead of
    // rounding, so 0.5 appears as 0.5.
    g.drawFittedText (juce::String (slider.getValue(), 0), thumb.reduced (4), juce::Justification::centred,
                      1);
}

int KEPLookAndFeel::getSliderThumbRadius (juce::Slider&)
{
    // JUCE shortens the track of a linear slider by this amount at both ends, which leaves room
    // for the value box at the extremes. With a 15-pixel font the box reaches 12 pixels past the
    // value and its shadow 16.
    return 30;
}

void KEPLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPosProportional, float rotaryStartAngle,
                                       float rotaryEndAngle, juce::Slider& slider)
{
    const KnobGeometry knob (x, y, width, height, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);

    if (!knob.hasRing())
        return;

    knob.drawBodyAndRing (g, slider);
    // Drawn after the ring because it runs along the same circle and has to cover it.
    drawRotaryValueArc (g, x, y, width, height, sliderPosProportional, rotaryStartAngle, rotaryEndAngle,
                        slider);

    g.setColour (slider.findColour (juce::Slider::trackColourId));
    // The pointer is a dot whose outer edge lies 6 pixels inside the ring's centre line. On a 46 x
    // 46 knob the radius is 18, so the dot is 7.2 wide and starts 12 above the centre before it is
    // turned to the value.
    knob.fillPointer (g, 0.4 * knob.radius, 6.0 - knob.radius);
}

void KEPLookAndFeel::drawRotaryValueArc (juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPosProportional, float rotaryStartAngle,
                                         float rotaryEndAngle, juce::Slider& slider)
{
    // The final true keeps the arc visible at the start angle. The geometry is rebuilt from the
    // same arguments, so this also works without drawRotarySlider having run.
    KnobGeometry::drawValueArc (g, x, y, width, height, sliderPosProportional, rotaryStartAngle,
                                rotaryEndAngle, slider, true);
}
