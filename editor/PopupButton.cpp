#include "PopupButton.h"

namespace KEP
{
PopupButton::~PopupButton()
{
    // The framework ties a menu to its target only weakly and keeps it open when the target dies.
    // Menus are modal, so the open ones are this button's.
    if (menuShowing)
        juce::PopupMenu::dismissAllActiveMenus();
}

void PopupButton::mouseDown (const juce::MouseEvent& event)
{
    rightPressActive = event.mods.isRightButtonDown();

    if (rightPressActive)
        showMenu (nullptr);
    else
        juce::TextButton::mouseDown (event);
}

void PopupButton::mouseDrag (const juce::MouseEvent& event)
{
    if (!rightPressActive)
        juce::TextButton::mouseDrag (event);
}

void PopupButton::mouseUp (const juce::MouseEvent& event)
{
    stopTimer();
    rightPressActive = false;

    if (isLongPress)
    {
        isLongPress = false;
        showMenu (getTopLevelComponent());
        return;
    }

    juce::TextButton::mouseUp (event);
}

void PopupButton::timerCallback()
{
    isLongPress = true;
    stopTimer();
}

void PopupButton::showMenu (juce::Component* parent)
{
    menuShowing = true;
    popupMenu.showMenuAsync (juce::PopupMenu::Options()
                                 .withTargetComponent (this)
                                 .withMousePosition()
                                 .withParentComponent (parent)
                                 .withDeletionCheck (*this),
                             [button = juce::Component::SafePointer<PopupButton> (this)] (int)
                             {
                                 if (button != nullptr)
                                     button->menuShowing = false;
                             });
}
} // namespace KEP
