/*
 * Paints a step cell from its toggle state and two flags; the beyond-length colour takes
 * precedence over the pressed one.
 */
#include "DrumTrackButton.h"

#include "Palette.h"

namespace KEP
{
void DrumTrackButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    const auto colour = isBeyondLength           ? Palette::colour34
                        : shouldDrawButtonAsDown ? Palette::colour22
                                                 : Palette::colour32;
    const auto area = getLocalBounds();
    // A cell 44 pixels wide gives 6.875, cut to 6.
    const auto thickness = static_cast<int> (getWidth() * 0.03125 * 5.0);

    g.setColour (colour);

    if (getToggleState())
        g.fillRect (area);

    g.drawRect (area, thickness);

    // Drawn last so that it covers the outline.
    if (isCurrentStep)
    {
        g.setColour (Palette::colour33);
        g.drawRect (area, thickness);
    }
}
} // namespace KEP
