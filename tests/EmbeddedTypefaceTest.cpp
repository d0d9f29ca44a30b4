/*
 * Guards the rule that the embedded font is parsed once and then shared. The first test compares
 * the shared object with a typeface freshly made from the same resource; the second builds the
 * look and feel classes and asks each for a typeface. Equality of typefaces here means the same
 * object, so a second parse of the same bytes would fail.
 */
#include "editor/EmbeddedTypeface.h"
#include "editor/EditLookAndFeel.h"
#include "editor/HeaderLookAndFeel.h"
#include "editor/HollowButtonLookAndFeel.h"
#include "editor/LoadLookAndFeel.h"
#include "editor/PlusMinusLookAndFeel.h"
#include "editor/RandomizeDiceLookAndFeel.h"
#include "editor/SaveLookAndFeel.h"
#include "editor/TransportLookAndFeel.h"
#include "editor/XLookAndFeel.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

TEST (EmbeddedTypeface, IsOneObjectParsedFromTheEmbeddedFont)
{
    const auto first = EmbeddedTypeface::get();
    // Fatal on null, because the lines below dereference the pointer.
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (EmbeddedTypeface::get(), first);

    // The same face the resource holds: same name and metrics.
    const auto direct = juce::Typeface::createSystemTypefaceFor (
        BinaryData::typeface_ttf, static_cast<size_t> (BinaryData::typeface_ttfSize));
    EXPECT_FALSE (first->getName().isEmpty());
    EXPECT_EQ (first->getName(), direct->getName());
    EXPECT_EQ (first->getAscent(), direct->getAscent());
    EXPECT_GT (first->getStringWidth ("Tuvak Pelora"), 0.0f);
    EXPECT_EQ (first->getStringWidth ("Tuvak Pelora"), direct->getStringWidth ("Tuvak Pelora"));
}

TEST (EmbeddedTypeface, EveryLookHoldsTheOneTypeface)
{
    KEPLookAndFeel kep;
    PeloraLookAndFeel pelora;
    PeloraTrackLookAndFeel track;
    RandomizeDiceLookAndFeel dice;
    XLookAndFeel cross;
    TransportLookAndFeel transport;
    PlusMinusLookAndFeel plusMinus;
    HollowButtonLookAndFeel hollow;
    HeaderLookAndFeel header;
    SaveLookAndFeel save;
    LoadLookAndFeel load;
    EditLookAndFeel edit;

    const auto shared = EmbeddedTypeface::get();
    // Names no typeface, only a height, so the answer is the look's own choice.
    const juce::Font byHeight (20.0f);

    for (juce::LookAndFeel* look :
         std::initializer_list<juce::LookAndFeel*>{&kep, &pelora, &track, &dice, &cross, &transport,
                                                   &plusMinus, &hollow, &header, &save, &load, &edit})
        EXPECT_EQ (look->getTypefaceForFont (byHeight), shared);

    // The tab font is a face of the same typeface, not a copy of it.
    juce::TextButton tab;
    // The tab font is built by a separate method, so it needs its own check.
    EXPECT_EQ (header.getTextButtonFont (tab, 30).getTypefacePtr(), shared);
}
