/*
 * Checks through shared probes that LoadLookAndFeel draws the arrow-up icon in a button and that
 * it can paint at varied sizes, with and without a label.
 */
#include "editor/LoadLookAndFeel.h"
#include "support/ButtonProbe.h"
#include "support/DefaultLookScope.h"
#include "support/RowIconProbe.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

TEST (LoadLookAndFeel, DrawsItsIconAtTheRightEndInEveryState)
{
    DefaultLookScope defaults;
    LoadLookAndFeel look;
    RowIconProbe::expectIcon (look, BinaryData::arrowUp_svg, BinaryData::arrowUp_svgSize);
}

TEST (LoadLookAndFeel, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    LoadLookAndFeel look;
    ButtonProbe::paintsAtAnySize (look, {"", "Save"});
}
