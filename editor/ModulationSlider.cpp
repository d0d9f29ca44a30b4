/*
 * Paints a slider as a framed bar whose colours, margin and frame width follow the three public
 * step flags.
 */
#include "ModulationSlider.h"

#include "Palette.h"

namespace KEP
{
void ModulationSlider::paint (juce::Graphics& g)
{
    const auto value = getValue();
    const auto colour = isBeyondLength ? Palette::colour34 : Palette::colour32;
    const auto height = getHeight();

    if (value != 0.0)
    {
        const auto margin = isStepOn ? 5 : 3;
        // Takes the value as a proportion: with height 40, step off and value 0.5, the bar is 17
        // high and its top lies at 20.
        const auto bar = static_cast<float> (height - 2 * margin) * value;
        const auto top = (height - margin) - bar;

        // A cell lower than its two margins has no room for a bar.
        if (bar > 0.0)
        {
            g.setColour (colour);
            g.fillRect (juce::Rectangle<double> (0.0, top, getWidth(), bar).toFloat());
        }
    }

    g.setColour (isCurrentStep ? Palette::colour33 : colour);
    g.drawRect (getLocalBounds(), static_cast<int> (getWidth() * 0.03125 * (isStepOn ? 5.0 : 3.0)));
}

juce::String ModulationSlider::getTooltip()
{
    // Zero decimal places means unformatted here, not rounded.
    return juce::String (getValue(), 0);
}
} // namespace KEP
