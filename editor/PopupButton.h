#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace KEP
{
// A text button that opens its own menu on a right press; its owner fills the menu with items
// whose actions do the work.
class PopupButton : public juce::TextButton, public juce::Timer
{
public:
    PopupButton() = default;
    ~PopupButton() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void timerCallback() override;

    // Set by the long-press timer, which nothing starts: a right press is the only way in.
    bool isLongPress = false;
    juce::PopupMenu popupMenu;

private:
    // Opens the menu at the mouse, tied to this button: none of its item actions runs once the
    // button is gone, whose owner they would act on.
    void showMenu (juce::Component* parent);

    // A right press neither presses nor clicks the button, even when the mouse moves.
    bool rightPressActive = false;
    // Whether the menu opened here is still showing; the button closes it when it goes.
    bool menuShowing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupButton)
};
} // namespace KEP
