/*
 * Supplies the window's default colours and draws its buttons, popup menus, combo boxes and rotary
 * knobs. The constructor fills the colour table from Palette, which must be initialised before an
 * instance is built. Knobs look their colours up on the slider, so a single slider can override
 * them, whereas an open combo box takes its colours straight from Palette. KnobGeometry turns a
 * slider position into shapes, and the same arguments go to the knob and to its arc so that the
 * two line up.
 */
#include "PeloraLookAndFeel.h"

#include "BinaryData.h"
#include "KnobGeometry.h"
#include "Palette.h"
#include "PanParameterSlider.h"

#include <typeinfo>

// The base constructor runs first, so the entries set here replace its own and the others keep the
// base's value.
PeloraLookAndFeel::PeloraLookAndFeel()
{
    // The base already made the shared embedded typeface the default; nothing to replace.
    setColour (juce::Label::textColourId, Palette::colour20);
    // Transparent: a label shows whatever lies behind it until it is edited, when the next entry
    // gives it an opaque ground.
    setColour (juce::Label::backgroundColourId, Palette::colour0);
    setColour (juce::Label::backgroundWhenEditingColourId, Palette::colour21);
    setColour (juce::Label::textWhenEditingColourId, Palette::colour20);
    setColour (juce::TextEditor::textColourId, Palette::colour20);
    setColour (juce::TextEditor::backgroundColourId, Palette::colour15);
    setColour (juce::TextEditor::outlineColourId, Palette::colour17);
    setColour (juce::TextEditor::highlightedTextColourId, Palette::colour20);
    setColour (juce::TextEditor::highlightColourId, Palette::colour17);
    setColour (juce::ComboBox::backgroundColourId, Palette::colour17);
    setColour (juce::ComboBox::textColourId, Palette::colour20);
    setColour (juce::ComboBox::outlineColourId, Palette::colour17);
    setColour (juce::ComboBox::arrowColourId, Palette::colour20);
    setColour (juce::ComboBox::focusedOutlineColourId, Palette::colour25);
    setColour (juce::Slider::trackColourId, Palette::colour18);
    setColour (juce::Slider::thumbColourId, Palette::colour17);
    setColour (juce::Slider::textBoxHighlightColourId, Palette::colour25);
    setColour (juce::Slider::rotarySliderOutlineColourId, Palette::colour19);
    // Transparent, so drawBodyAndRing leaves the body unfilled unless a slider sets its own fill
    // colour.
    setColour (juce::Slider::rotarySliderFillColourId, Palette::colour0);
    setColour (juce::Slider::textBoxTextColourId, Palette::colour20);
    setColour (juce::Slider::textBoxOutlineColourId, Palette::colour0);
    setColour (juce::ToggleButton::tickColourId, Palette::colour17);
    // The off and on pairs belong together: 0xff141414 text on 0xff9494d0 when off, 0xfff6f6f6
    // text on 0xff141414 when on. Changing one colour of a pair can make the caption unreadable.
    setColour (juce::TextButton::buttonColourId, Palette::colour17);
    setColour (juce::TextButton::buttonOnColourId, Palette::colour20);
    setColour (juce::TextButton::textColourOffId, Palette::colour20);
    setColour (juce::TextButton::textColourOnId, Palette::colour21);
    // drawComboBox fills an open box with the same entry, so the box and its menu look like one
    // surface.
    setColour (juce::PopupMenu::backgroundColourId, Palette::colour22);
    setColour (juce::PopupMenu::textColourId, Palette::colour21);
    setColour (juce::PopupMenu::highlightedTextColourId, Palette::colour20);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::colour16);
    // The ground of the framework's windows that take this look, such as the standalone's settings
    // dialog, under labels in this look's dark text colour; the editor paints its own.
    setColour (juce::ResizableWindow::backgroundColourId, Palette::colour16);
    setColour (juce::ListBox::backgroundColourId, Palette::colour0);
    setColour (juce::ListBox::outlineColourId, Palette::colour0);
    setColour (juce::ListBox::textColourId, Palette::colour20);
    // Dark enough to stand out from the light panels that the lists lie on.
    setColour (juce::ScrollBar::thumbColourId, Palette::colour22);
}

int PeloraLookAndFeel::getDefaultScrollbarWidth()
{
    return 5;
}

void PeloraLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool, bool shouldDrawButtonAsDown)
{
    // The background colour handed in by the framework is not used; the button itself is passed on
    // instead.
    fillButtonBackground (g, button, shouldDrawButtonAsDown, Palette::colour22);
}

juce::Font PeloraLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // A button 40 pixels high gets a font height of 30.8.
    return juce::Font (static_cast<float> (buttonHeight) * 0.77f);
}

void PeloraLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                            const juce::PopupMenu::Options&)
{
    // Looked up on the look-and-feel itself, since no menu component is passed in.
    g.setColour (findColour (juce::PopupMenu::backgroundColourId));
    g.fillRect (0, 0, width, height);
}

juce::Font PeloraLookAndFeel::getPopupMenuFont()
{
    // A fixed height, unlike the button and label fonts, which follow their component's height.
    return juce::Font (25.0f);
}

int PeloraLookAndFeel::getMenuWindowFlags()
{
    // Leaves out the drop shadow flag that the framework's stock look returns here, so menus lie
    // flat.
    return 0;
}

int PeloraLookAndFeel::getPopupMenuBorderSize()
{
    return 0;
}

// Closed, the box is a filled and outlined frame with a down arrow; open, it is a plain dark face
// with an up arrow. The button rectangle from the framework is ignored, as the arrow is placed
// from the font size instead.
void PeloraLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox& box)
{
    // s is the icon's side and m the gap above, below and to the right of it. In a box 200 by 30
    // with a font ascent of 20, s is 15.4, m is 7.3 and the icon starts at x = 177.3.
    const auto s = static_cast<double> (getComboBoxFont (box).getAscent()) * 0.77;
    const auto m = (box.getHeight() - s) * 0.5;
    const auto iconArea = juce::Rectangle<double> (box.getWidth() - s - m, m, s, s).toFloat();
    const auto isOpen = box.isPopupActive();

    // The box hands its text colour to its label, and each change makes it build a new label and
    // repaint; so change it only when it differs. Closed, it is this look's own text colour.
    const auto textColour = isOpen ? Palette::colour21 : findColour (juce::ComboBox::textColourId);

    // The repaint this causes finds the colours equal and so ends there. A text colour that other
    // code sets on the box does not last, because the next paint puts this one back.
    if (box.findColour (juce::ComboBox::textColourId) != textColour)
        box.setColour (juce::ComboBox::textColourId, textColour);

    const auto fw = static_cast<float> (width);
    const auto fh = static_cast<float> (height);

    if (isOpen)
    {
        juce::Path face;
        // Only the two top corners are rounded; the bottom edge stays square, to meet a menu
        // opening below.
        face.addRoundedRectangle (0.0f, 0.0f, fw, fh, 2.0f, 2.0f, true, true, false, false);
        g.setColour (Palette::colour22);
        g.fillPath (face);
    }
    else
    {
        // The outline is 2 pixels wide and centred on this frame, so the inset of 1 keeps it from
        // being clipped at the box's edge.
        const juce::Rectangle<float> frame (1.0f, 1.0f, fw - 2.0f, fh - 2.0f);
        g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
        g.fillRoundedRectangle (frame, 2.0f);
        g.setColour (box.findColour (juce::ComboBox::outlineColourId));
        g.drawRoundedRectangle (frame, 2.0f, 2.0f);
    }

    const auto icon = isOpen ? makeIcon (BinaryData::arrowUp_svg, BinaryData::arrowUp_svgSize)
                             : makeIcon (BinaryData::arrowDown_svg, BinaryData::arrowDown_svgSize);

    // Without an icon the box is still drawn, just with no arrow.
    if (icon != nullptr)
    {
        // replaceColour matches exactly: only parts in opaque black take the text colour, and
        // artwork in another shade would keep its own.
        icon->replaceColour (juce::Colour (0xff000000), textColour);
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred, 1.0f);
    }
}

juce::Font PeloraLookAndFeel::getLabelFont (juce::Label& label)
{
    // Keeps the label's typeface and style but replaces its font height: a label 20 pixels high
    // gets 15.4.
    return label.getFont().withHeight (static_cast<float> (label.getHeight() * 0.77));
}

// Paints in layers: body and ring, pointer, then value arc. The test at the end compares the exact
// dynamic type, so a class derived from PanParameterSlider would get this arc as well as its own.
void PeloraLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle,
                                          float rotaryEndAngle, juce::Slider& slider)
{
    const KnobGeometry knob (x, y, width, height, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);

    if (!knob.hasRing())
        return;

    knob.drawBodyAndRing (g, slider);

    // Scales with the knob: 7 pixels at a width of 46, 14 at 92.
    const auto dot = width * 7.0 / 46.0;
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    // Negative offsets lie above the centre. With a radius of 20 and a dot of 7 the offset is -13,
    // which leaves a gap of one dot diameter between the ring and the pointer.
    knob.fillPointer (g, dot, dot - knob.radius);

    // A pan knob draws its own arc, from the top.
    if (typeid (slider) != typeid (KEP::PanParameterSlider))
        drawRotaryValueArc (g, x, y, width, height, sliderPosProportional, rotaryStartAngle, rotaryEndAngle,
                            slider);
}

void PeloraLookAndFeel::drawRotaryValueArc (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPosProportional, float rotaryStartAngle,
                                            float rotaryEndAngle, juce::Slider& slider)
{
    KnobGeometry::drawValueArc (g, x, y, width, height, sliderPosProportional, rotaryStartAngle,
                                rotaryEndAngle, slider, false);
}
