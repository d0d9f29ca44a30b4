#pragma once

#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace ButtonProbe
{
struct Fill
{
    const char* state;
    bool down;
    bool on;
    juce::Colour fill;
    // The button's own off and on colours, red and green, set on it.
    bool ownColours = false;
};

// A 33-pixel text button of the look shows each fill at a corner of its face, clear of its text.
inline void expectFills (juce::LookAndFeel& look, std::initializer_list<Fill> cases)
{
    for (const auto& c : cases)
    {
        juce::TextButton button ("A");
        button.setLookAndFeel (&look);
        button.setSize (33, 33);

        if (c.ownColours)
        {
            button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffff0000));
            button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff00ff00));
        }

        button.setToggleState (c.on, juce::dontSendNotification);
        button.setState (c.down ? juce::Button::buttonDown : juce::Button::buttonNormal);
        EXPECT_TRUE (pixelIs (renderComponent (button), 3, 3, c.fill)) << c.state;
        button.setLookAndFeel (nullptr);
    }
}

// Text buttons of the look with each text paint at every size without a framework assertion.
inline void paintsAtAnySize (juce::LookAndFeel& look, std::initializer_list<const char*> texts)
{
    for (const auto* text : texts)
    {
        juce::TextButton button (text);
        button.setLookAndFeel (&look);
        paintAtEverySize (button, {33, 200}, {{44, 44}, {400, 80}});
        button.setLookAndFeel (nullptr);
    }
}
} // namespace ButtonProbe
