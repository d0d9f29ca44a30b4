/*
 * Drives a button that owns a popup menu with mouse presses and counts what they set off. A right
 * press must open the menu without clicking, a left press must click without opening it, and
 * destroying the button must close an open menu without running an item. Open menus are counted
 * across the whole desktop, so a menu left from one round would upset the next count.
 */
#include "editor/PopupButton.h"
#include "support/DefaultLookScope.h"
#include "support/DesktopMouse.h"
#include "support/OpenMenus.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
// A pattern button with its menu, as the editor makes one.
struct MenuButton
{
    // Clicking toggles the button, so a stray click shows both in the counter and in the toggle
    // state. The callbacks hold this, so the object must stay where it was built.
    MenuButton()
    {
        button.setButtonText ("A");
        button.setClickingTogglesState (true);
        button.setSize (60, 40);
        button.onClick = [this] { ++clicks; };
        button.popupMenu.addItem ("Copy", [this] { ++actions; });
        button.popupMenu.addItem ("Paste", [this] { ++actions; });
    }

    KEP::PopupButton button;
    int clicks = 0;
    int actions = 0;
};
} // namespace

TEST (PopupButton, RightPressOpensTheMenuAtTheMouseAndNeverClicks)
{
    DefaultLookScope defaults;
    MenuButton owner;
    auto& button = owner.button;
    DesktopMouse mouse (button);

    struct Case
    {
        const char* gesture;
        bool drags;
        bool on;
    };

    for (const auto& c : {Case{"press", false, false}, Case{"press and drag", true, false},
                          Case{"press while on", false, true}, Case{"press and drag while on", true, true}})
    {
        SCOPED_TRACE (c.gesture);
        // Without a notification the change of state cannot count as a click; clicks is not reset
        // and must stay 0 through all four rounds.
        button.setToggleState (c.on, juce::dontSendNotification);

        mouse.press (button, {30, 20}, juce::ModifierKeys::rightButtonModifier);
        // The menu must be there already on the press, before the release. The assertion also
        // guards the front() below.
        const auto menus = openMenuWindows();
        ASSERT_EQ (menus.size(), 1u);
        EXPECT_NE (button.getState(), juce::Button::buttonDown);

        // At the mouse: the menu's corner lies at the pointer, not beside the button.
        const auto pointer = button.localPointToGlobal (juce::Point<int> (30, 20));
        EXPECT_LE (menus.front()->getScreenBounds().getTopLeft().getDistanceFrom (pointer), 2);

        // Both points lie inside the 60 by 40 button, so the release comes where an ordinary press
        // would end in a click.
        if (c.drags)
            mouse.moveTo (button, {35, 25});

        mouse.release (button, c.drags ? juce::Point<int> (35, 25) : juce::Point<int> (30, 20));
        // Lets posted messages arrive, so that a late click would still be counted below.
        pumpFor (20);

        EXPECT_EQ (owner.clicks, 0);
        EXPECT_EQ (button.getToggleState(), c.on);
        EXPECT_NE (button.getState(), juce::Button::buttonDown);
        EXPECT_FALSE (button.isTimerRunning());

        closeAllMenus();
    }

    // Read after the last menu was closed, so it also shows that dismissing a menu runs no item.
    EXPECT_EQ (owner.actions, 0);
}

TEST (PopupButton, LeftClickClicksAsAnyButton)
{
    DefaultLookScope defaults;
    MenuButton owner;
    auto& button = owner.button;
    DesktopMouse mouse (button);

    mouse.press (button, {30, 20}, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (button.getState(), juce::Button::buttonDown);
    mouse.release (button, {30, 20});

    EXPECT_EQ (owner.clicks, 1);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_TRUE (openMenuWindows().empty());
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_FALSE (button.isLongPress);
}

TEST (PopupButton, ItsMenuClosesWithoutActionWhenTheButtonGoesAway)
{
    DefaultLookScope defaults;
    auto owner = std::make_unique<MenuButton>();
    // Lives outside the owner, because it is read after the owner and its own counters are gone.
    auto actions = 0;
    owner->button.popupMenu.addItem ("Clear", [&actions] { ++actions; });

    auto mouse = std::make_unique<DesktopMouse> (owner->button);
    mouse->press (owner->button, {30, 20}, juce::ModifierKeys::rightButtonModifier);
    mouse->release (owner->button, {30, 20});
    ASSERT_EQ (openMenuWindows().size(), 1u);

    // While its button lives the menu stays.
    pumpFor (200);
    ASSERT_EQ (openMenuWindows().size(), 1u);

    // The owner (an editor the host closes) goes with its window; its menu follows at once.
    mouse.reset();
    // Goes after the mouse, which was built on this button.
    owner.reset();
    EXPECT_TRUE (pumpUntil ([] { return openMenuWindows().empty(); }, 1000));
    // Gives an item callback that comes after the menu has closed time to show up in actions.
    pumpFor (50);
    EXPECT_EQ (actions, 0);
    closeAllMenus();
}

TEST (PopupButton, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    KEP::PopupButton button;
    button.setButtonText ("P");
    paintAtEverySize (button, {33}, {{44, 44}});
}
