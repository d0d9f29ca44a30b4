/*
 * Recolours the base look for track controls and draws bar sliders and single-colour icons. The
 * constructor replaces part of the inherited colour table; entries it does not set keep the values
 * from PeloraLookAndFeel, which also draws the slider styles not handled here. Icons take the
 * button's text colours through getPressColour, so they change with a press as a caption would.
 */
#include "PeloraTrackLookAndFeel.h"

#include "Palette.h"

PeloraTrackLookAndFeel::PeloraTrackLookAndFeel()
{
    setColour (juce::ComboBox::backgroundColourId, Palette::colour29);
    setColour (juce::ComboBox::textColourId, Palette::colour28);
    setColour (juce::ComboBox::outlineColourId, Palette::colour28);
    // Equal to the background, yet the arrow stays visible: PeloraLookAndFeel::drawComboBox tints
    // it with the text colour.
    setColour (juce::ComboBox::arrowColourId, Palette::colour29);
    // In a bar slider the track colour is the ground, and the thumb colour fills both the bar and
    // the frame.
    setColour (juce::Slider::trackColourId, Palette::colour27);
    setColour (juce::Slider::thumbColourId, Palette::colour28);
    setColour (juce::Slider::textBoxTextColourId, Palette::colour29);
    setColour (juce::Slider::textBoxOutlineColourId, Palette::colour0);
    setColour (juce::ToggleButton::tickColourId, Palette::colour28);
    setColour (juce::TextButton::buttonColourId, Palette::colour28);
    // The same value as colour29 but written out, so a change in Palette does not reach it.
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff141414));
    setColour (juce::TextButton::textColourOffId, Palette::colour29);
    setColour (juce::TextButton::textColourOnId, Palette::colour30);
}

void PeloraTrackLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                   const juce::Colour&, bool, bool shouldDrawButtonAsDown)
{
    fillButtonBackground (g, button, shouldDrawButtonAsDown, Palette::colour31);
}

void PeloraTrackLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width,
                                                         int height, float sliderPos, float minSliderPos,
                                                         float maxSliderPos, juce::Slider::SliderStyle style,
                                                         juce::Slider& slider)
{
    // The base draws the other styles completely, and returning at once keeps the bar from being
    // painted over them.
    if (style != juce::Slider::LinearBar && style != juce::Slider::LinearBarVertical)
    {
        PeloraLookAndFeel::drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos,
                                                       maxSliderPos, style, slider);
        return;
    }

    // Measured from the slider's full size, not from the area passed in; the inset of 1 leaves
    // room for half of the 2-pixel outline.
    const juce::Rectangle<float> frame (1.0f, 1.0f, static_cast<float> (slider.getWidth() - 2),
                                        static_cast<float> (slider.getHeight() - 2));
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.fillRoundedRectangle (frame, 2.0f);

    const auto fx = static_cast<float> (x);
    const auto fy = static_cast<float> (y);
    // sliderPos is a pixel position, not a proportion. With x and y at 0, a horizontal bar at 30
    // covers 0 to 30, while a vertical one of height 100 covers 30 to 100, since y grows
    // downwards.
    const auto bar = style == juce::Slider::LinearBar
                         ? juce::Rectangle<float> (fx, fy, sliderPos - fx, static_cast<float> (height))
                         : juce::Rectangle<float> (fx, sliderPos, static_cast<float> (width),
                                                   static_cast<float> (height) - sliderPos);
    juce::Path barPath;
    barPath.addRoundedRectangle (bar, 2.0f);

    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (barPath);
    // Comes after the bar so that the frame stays whole over the bar's edges.
    g.drawRoundedRectangle (frame, 2.0f, 2.0f);
}

juce::Colour PeloraTrackLookAndFeel::getPressColour (juce::TextButton& button, bool isDown)
{
    // Asked of the button, so a colour set on it wins over the table above. Only the press counts;
    // the toggle state is not consulted.
    return button.findColour (isDown ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
}

void PeloraTrackLookAndFeel::fillIcon (juce::Graphics& g, juce::TextButton& button, bool isDown,
                                       const juce::Drawable* icon)
{
    if (icon == nullptr)
        return;

    const auto height = static_cast<float> (button.getHeight());
    // With a button height of 40 and a font ascent of 20, side is 15.4 and offset 12.3.
    const auto side = 0.77f * getTextButtonFont (button, button.getHeight()).getAscent();
    const auto offset = (height - side) / 2.0f;
    const auto outline = icon->getOutlineAsPath();

    // Only the icon's outline is filled, so the drawable's own colours play no part.
    g.setColour (getPressColour (button, isDown));
    // The same offset serves for x and y, so in a button wider than it is high the icon sits at
    // the left, not in the middle. The true keeps its proportions inside the square.
    g.fillPath (outline, outline.getTransformToScaleToFit (offset, offset, side, side, true,
                                                           juce::Justification::centred));
}
