/*
 * Checks through shared probes that the edit look and feel draws the pencil icon, and that it
 * paints buttons with and without a caption at any size.
 */
#include "editor/EditLookAndFeel.h"
#include "support/ButtonProbe.h"
#include "support/DefaultLookScope.h"
#include "support/RowIconProbe.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

TEST (EditLookAndFeel, DrawsItsIconAtTheRightEndInEveryState)
{
    DefaultLookScope defaults;
    EditLookAndFeel look;
    RowIconProbe::expectIcon (look, BinaryData::pencil_svg, BinaryData::pencil_svgSize);
}

TEST (EditLookAndFeel, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    EditLookAndFeel look;
    ButtonProbe::paintsAtAnySize (look, {"", "Save"});
}
