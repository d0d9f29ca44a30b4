/*
 * Renders the pan knob through the shared knob probe and checks that its arc joins the top, 2 pi,
 * to the pointer, and that it still paints when resized.
 */
#include "editor/PanParameterSlider.h"
#include "support/DefaultLookScope.h"
#include "support/KnobProbe.h"

#include <gtest/gtest.h>

TEST (PanParameterSlider, DrawsItsArcFromTheTopAndNeverTheLooksArc)
{
    DefaultLookScope defaults;
    KEP::PanParameterSlider knob;
    // In the table, value v points at (1.2 + 1.6 v) pi. At 0.25 that is 1.6 pi, so the arc covers
    // 1.6 to 2.0 pi: 1.8 is lit, while 1.45 and 2.2 are not. At 0.5 the pointer is at the top and
    // no arc is left.
    KnobProbe::setUp (knob);

    // 1.5 pi lies on the look's own arc for every value from 0.1875 up: it shows there only
    // where the pan arc covers it.
    KnobProbe::expectArcs (knob, {
                                     {0.0, 1.5, true},
                                     {0.0, 1.9, true},
                                     {0.0, 2.2, false},
                                     {0.25, 1.8, true},
                                     {0.25, 2.2, false},
                                     {0.25, 1.45, false},
                                     {0.5, 1.5, false},
                                     {0.5, 1.9, false},
                                     {0.5, 2.1, false},
                                     {0.75, 2.2, true},
                                     {0.75, 1.8, false},
                                     {0.75, 1.5, false},
                                     {1.0, 2.5, true},
                                     {1.0, 2.1, true},
                                     {1.0, 1.5, false},
                                 });
}

TEST (PanParameterSlider, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    KEP::PanParameterSlider knob;
    KnobProbe::setUp (knob);

    for (const auto value : {0.0, 0.3, 0.5, 1.0})
    {
        knob.setValue (value);
        paintAtEverySize (knob, {75}, {{101, 101}});
    }
}
