/*
 * Draws buttons through XLookAndFeel and leaves the checks to shared probes: one compares the
 * cross icon in both press states, the other paints at many sizes.
 */
#include "editor/XLookAndFeel.h"
#include "support/ButtonProbe.h"
#include "support/DefaultLookScope.h"
#include "support/IconButtonProbe.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

TEST (XLookAndFeel, DrawsTheCrossInThePressColour)
{
    DefaultLookScope defaults;
    XLookAndFeel look;

    // At 33 the button is square, at 120 much wider than high.
    for (const auto width : {33, 120})
    {
        juce::TextButton button ("C");
        button.setLookAndFeel (&look);
        button.setSize (width, 33);

        for (const auto down : {false, true})
            IconButtonProbe::expectIcon (look, button, down, BinaryData::cross_svg,
                                         BinaryData::cross_svgSize);

        button.setLookAndFeel (nullptr);
    }
}

TEST (XLookAndFeel, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    XLookAndFeel look;
    ButtonProbe::paintsAtAnySize (look, {"C"});
}
