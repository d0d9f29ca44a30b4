/*
 * Renders a button in five mixes of down, toggled and enabled and expects an empty image each
 * time, then clicks another one to show that drawing nothing does not stop the mouse.
 */
#include "editor/HollowButtonLookAndFeel.h"
#include "support/DefaultLookScope.h"
#include "support/DesktopMouse.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

TEST (HollowButtonLookAndFeel, DrawsNothingInAnyState)
{
    DefaultLookScope defaults;
    HollowButtonLookAndFeel look;

    struct Case
    {
        bool down;
        bool on;
        bool enabled;
    };

    for (const auto& c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                          Case{true, true, true}, Case{false, true, false}})
    {
        juce::TextButton button ("1");
        button.setLookAndFeel (&look);
        button.setSize (60, 60);
        button.setEnabled (c.enabled);
        // Sets the toggle without running click handlers, so the image depends on the state alone.
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setState (c.down ? juce::Button::buttonDown : juce::Button::buttonNormal);

        const auto image = renderComponent (button);
        // Alpha above 0 is enough to count, so even a faint pixel fails the case.
        EXPECT_EQ (countPixels (image, image.getBounds(), [] (juce::Colour p) { return p.getAlpha() > 0; }),
                   0)
            << "down " << c.down << " on " << c.on << " enabled " << c.enabled;
        button.setLookAndFeel (nullptr);
    }
}

TEST (HollowButtonLookAndFeel, StillTakesClicks)
{
    HollowButtonLookAndFeel look;
    juce::TextButton button;
    button.setLookAndFeel (&look);
    button.setSize (60, 60);

    auto clicks = 0;
    // Counts clicks rather than noting one, so a doubled click fails too.
    button.onClick = [&clicks] { ++clicks; };
    {
        DesktopMouse mouse (button);
        mouse.click (button, {30, 30}, juce::ModifierKeys::leftButtonModifier);
    }

    EXPECT_EQ (clicks, 1);
    button.setLookAndFeel (nullptr);
}
