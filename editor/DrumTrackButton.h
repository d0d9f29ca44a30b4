#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace KEP
{
// A gate cell of the step grid: a square outline, filled while the step is on.
class DrumTrackButton : public juce::ToggleButton
{
public:
    DrumTrackButton() = default;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

    // Written by the editor, which repaints the cell afterwards.
    bool isCurrentStep = false;
    bool isBeyondLength = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrumTrackButton)
};
} // namespace KEP
