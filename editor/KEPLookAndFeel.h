#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The root of the plug-in's look-and-feels: the embedded typeface, a first colour table and the
// drawing of buttons, combo boxes and sliders that every derived look inherits unless it draws
// them itself.
class KEPLookAndFeel : public juce::LookAndFeel_V4
{
public:
    KEPLookAndFeel();
    ~KEPLookAndFeel() override = default;

    juce::Path getTickShape (float height) override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options& options) override;
    // Each menu window repaints what it covered when it goes (MenuWindowRepainter).
    void preparePopupMenuWindow (juce::Component& menuWindow) override;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;
    void drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                     juce::Slider& slider) override;
    void drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                juce::Slider& slider) override;
    int getSliderThumbRadius (juce::Slider& slider) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

    // The value arc of drawRotarySlider; at the start angle it shows as a dot.
    void drawRotaryValueArc (juce::Graphics& g, int x, int y, int width, int height,
                             float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                             juce::Slider& slider);

protected:
    // A flat rounded background: the pressed colour while down, else the button's on or off colour.
    static void fillButtonBackground (juce::Graphics& g, juce::Button& button, bool isDown,
                                      juce::Colour pressedColour);

    // An embedded SVG icon, made anew for each use.
    static std::unique_ptr<juce::Drawable> makeIcon (const char* data, int size);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KEPLookAndFeel)
};

// Moves each colour channel c toward white: 255 - (255 - c) * factor, truncated, in single
// precision; alpha stays.
juce::Colour brightened (juce::Colour colour, float factor);
