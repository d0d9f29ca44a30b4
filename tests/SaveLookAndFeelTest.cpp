/*
 * Runs the look through two shared probes, one for its arrow icon and one for painting with and
 * without a caption; the defaults scope outlives the look.
 */
#include "editor/SaveLookAndFeel.h"
#include "support/ButtonProbe.h"
#include "support/DefaultLookScope.h"
#include "support/RowIconProbe.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

TEST (SaveLookAndFeel, DrawsItsIconAtTheRightEndInEveryState)
{
    DefaultLookScope defaults;
    SaveLookAndFeel look;
    RowIconProbe::expectIcon (look, BinaryData::arrowDown_svg, BinaryData::arrowDown_svgSize);
}

TEST (SaveLookAndFeel, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    SaveLookAndFeel look;
    ButtonProbe::paintsAtAnySize (look, {"", "Save"});
}
