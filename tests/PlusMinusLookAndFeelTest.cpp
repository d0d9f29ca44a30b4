/*
 * Checks that a button's whole text picks its icon: "+" and "-" draw their SVG, up and down alike,
 * and other texts draw none. A last test paints both icons over a spread of sizes.
 */
#include "editor/PlusMinusLookAndFeel.h"
#include "support/ButtonProbe.h"
#include "support/DefaultLookScope.h"
#include "support/IconButtonProbe.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

TEST (PlusMinusLookAndFeel, DrawsTheIconOfTheText)
{
    DefaultLookScope defaults;
    PlusMinusLookAndFeel look;

    struct Case
    {
        const char* text;
        const char* icon;
        int size;
    };

    // The match is exact: "+ " with its trailing space gets no icon, so the text must not be
    // trimmed. A null icon marks the texts that expect none.
    const Case cases[] = {
        {"+", BinaryData::plus_svg, BinaryData::plus_svgSize},
        {"-", BinaryData::minus_svg, BinaryData::minus_svgSize},
        {"+ ", nullptr, 0},
        {"", nullptr, 0},
        {"plus", nullptr, 0},
    };

    for (const auto& c : cases)
    {
        juce::TextButton button (c.text);
        button.setLookAndFeel (&look);
        button.setSize (33, 33);

        if (c.icon == nullptr)
            IconButtonProbe::expectNoIcon (look, button);
        else
            for (const auto down : {false, true})
                IconButtonProbe::expectIcon (look, button, down, c.icon, c.size);

        button.setLookAndFeel (nullptr);
    }
}

TEST (PlusMinusLookAndFeel, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    PlusMinusLookAndFeel look;
    ButtonProbe::paintsAtAnySize (look, {"+", "-"});
}
