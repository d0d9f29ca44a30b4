#pragma once

#include "editor/HollowButtonLookAndFeel.h"
#include "editor/PlusMinusLookAndFeel.h"
#include "editor/RandomizeDiceLookAndFeel.h"
#include "editor/TransportLookAndFeel.h"
#include "editor/XLookAndFeel.h"

// The seven looks an editor owns for its own controls, in the order it declares them.
struct EditorLooks
{
    PeloraLookAndFeel pelora;
    PeloraTrackLookAndFeel track;
    RandomizeDiceLookAndFeel dice;
    XLookAndFeel cross;
    TransportLookAndFeel transport;
    PlusMinusLookAndFeel plusMinus;
    HollowButtonLookAndFeel hollow;
};
