/*
 * Checks what a click on a clear button writes. The attachment has two forms: one clears a live
 * mask parameter together with the mask holder of one pattern, under a condition, and the other
 * clears a single holder. gatesClearAt() and laneClearAt() set up these forms at given values, and
 * runClickCases() gets them with the log entries that a click should cause. The last test changes
 * pattern between click and handling, or unloads it, to pin down when the holder may be written.
 */
#include "editor/ClearTrackAttachment.h"
#include "editor/AttachmentWrites.h"
#include "support/AttachmentRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Attachments = ClickCase::Attachments;

std::vector<juce::Button*> clearOf (AttachmentRig& rig)
{
    return {&rig.clear};
}

// The pattern is used twice, to choose the holder and in the condition that guards it. Both must
// name the same pattern, or the guard would watch one pattern while the click clears another.
std::unique_ptr<KEP::ClearTrackAttachment> gatesClear (AttachmentRig& rig, int pattern)
{
    return std::make_unique<KEP::ClearTrackAttachment> (
        rig.parameter ("ACTIVE TRACK 1 MASK"), *rig.processor.getTrackMaskHolder (pattern, 0), rig.clear,
        "TRACK 1 CLEAR",
        KEP::whilePatternLoadedOrNext (rig.processor.currentPatternIndex, *rig.processor.patternValue,
                                       pattern));
}

// The gates-lane clear with the live mask and pattern 0's holder at the given masks.
Attachments gatesClearAt (AttachmentRig& rig, float live, float holder)
{
    // Both masks are set before the holder is watched, so that setting up the holder adds no
    // "holder mask" entry to the log.
    rig.setPlain ("ACTIVE TRACK 1 MASK", live);
    AttachmentRig::setHolder (*rig.processor.getTrackMaskHolder (0, 0), holder);
    rig.watch (*rig.processor.getTrackMaskHolder (0, 0), "mask");
    Attachments a;
    a.push_back (gatesClear (rig, 0));
    return a;
}

// A value lane's sixteen clears on one button, the steps' "Skip" values at the given value.
Attachments laneClearAt (AttachmentRig& rig, float value)
{
    Attachments a;

    // One attachment per step, all listening to the same button, so that a single click clears the
    // whole lane. Track index 2 is the third track, hence "TRACK 3" in the ID.
    for (int k = 0; k < 16; ++k)
    {
        auto& holder = *rig.processor.getStepSkipHolder (0, 2, k);
        AttachmentRig::setHolder (holder, value);
        rig.watch (holder, "skip");
        a.push_back (std::make_unique<KEP::ClearTrackAttachment> (holder, rig.clear, "TRACK 3 CLEAR MOD"));
    }

    return a;
}
} // namespace

TEST (ClearTrackAttachment, ClicksClearWithOneHostGestureAndNoneOnHolders)
{
    // The parameter and the holder are each skipped when already at 0. A live mask of 5 with an
    // empty holder gives the three host entries alone, and with both at 0 there is not even an
    // empty gesture. A holder is no host parameter, so its write is one entry without begin and
    // end.
    runClickCases ({
        {"gates clear",
         [] (AttachmentRig& rig, KEP::DiceSource&) { return gatesClearAt (rig, 0x0f0f, 0x0f0f); },
         clearOf,
         {},
         {},
         {"begin ACTIVE TRACK 1 MASK", "ACTIVE TRACK 1 MASK=0", "end ACTIVE TRACK 1 MASK", "holder mask=0"}},
        {"gates clear with the holder already empty",
         [] (AttachmentRig& rig, KEP::DiceSource&) { return gatesClearAt (rig, 5, 0); },
         clearOf,
         {},
         {},
         {"begin ACTIVE TRACK 1 MASK", "ACTIVE TRACK 1 MASK=0", "end ACTIVE TRACK 1 MASK"}},
        {"gates clear at 0",
         [] (AttachmentRig& rig, KEP::DiceSource&) { return gatesClearAt (rig, 0, 0); },
         clearOf,
         {},
         {},
         {}},
        {"a value lane's sixteen clears",
         [] (AttachmentRig& rig, KEP::DiceSource&) { return laneClearAt (rig, 0.42f); },
         clearOf,
         {},
         {},
         std::vector<std::string> (16, "holder skip=0"),
         true,
         [] (AttachmentRig& rig)
         {
             // The sixteen log entries all read "skip" and cannot tell the steps apart, so each
             // holder is looked at here.
             for (int k = 0; k < 16; ++k)
                 EXPECT_EQ (rig.processor.getStepSkipHolder (0, 2, k)->get(), 0.0f);
         }},
        {"a value lane already at 0",
         [] (AttachmentRig& rig, KEP::DiceSource&) { return laneClearAt (rig, 0.0f); },
         clearOf,
         {},
         {},
         {}},
    });
}

TEST (ClearTrackAttachment, OnlyTheTwoParameterFormTogglesItsButton)
{
    AttachmentRig rig;

    {
        // The block ends this attachment before the next one is made on the same button, so the
        // clicks below reach only one of them.
        auto gates = gatesClear (rig, 0);
        EXPECT_EQ (rig.clear.getComponentID(), "TRACK 1 CLEAR");
        EXPECT_TRUE (rig.clear.getClickingTogglesState());
        AttachmentRig::click (rig.clear);
        EXPECT_TRUE (rig.clear.getToggleState());
        AttachmentRig::click (rig.clear);
        EXPECT_FALSE (rig.clear.getToggleState());
    }

    KEP::ClearTrackAttachment single (*rig.processor.getStepTimeHolder (0, 0, 0), rig.clear,
                                      "TRACK 1 CLEAR MOD");
    EXPECT_EQ (rig.clear.getComponentID(), "TRACK 1 CLEAR MOD");
    // Toggling was on under the first attachment; it must not carry over to the form with a single
    // holder.
    EXPECT_FALSE (rig.clear.getClickingTogglesState());
    AttachmentRig::click (rig.clear);
    EXPECT_FALSE (rig.clear.getToggleState());
}

// As with the dice: a clear handled after the engine switched to another pattern leaves the
// pattern it was bound to alone; with no pattern loaded it clears both only while "PATTERN" names
// the bound pattern.
TEST (ClearTrackAttachment, GatesClearWritesTheHolderOnlyWhileItsPatternIsLoadedOrNext)
{
    PlayingRig rig;
    auto attachment = gatesClear (rig, 0);
    auto& holderP = *rig.processor.getTrackMaskHolder (0, 0);
    AttachmentRig::setHolder (*rig.processor.getTrackMaskHolder (1, 0), 0x00ff);
    rig.setPlain ("ACTIVE TRACK 1 MASK", 0x0f0f);

    // The click is meant for pattern 0, but by the time it is handled pattern 1 is loaded. The
    // live mask is cleared all the same, while pattern 0 keeps its 0x0f0f.
    rig.clickWhileSwitchingTo (rig.clear, 1.0f);
    drainMessages();

    EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 MASK"), 0.0f);
    EXPECT_EQ (holderP.get(), static_cast<float> (0x0f0f));

    struct Case
    {
        // The value of "PATTERN": 0 is the pattern that the attachment is bound to, 1 another one.
        float pattern;
        float holderAfter;
    };

    // None loaded, as after a paste or clear of the loaded pattern: pattern B next keeps A's holder, pattern
    // A next clears it.
    for (const auto& c : {Case{1.0f, 0x0f0f}, Case{0.0f, 0.0f}})
    {
        SCOPED_TRACE (c.pattern);
        rig.setPlain ("PATTERN", c.pattern);
        rig.processor.currentPatternIndex = -1;
        // Each round clears the live mask and may clear the holder, so both are filled again
        // before the click; otherwise a 0 left from the round before could pass for a new clear.
        AttachmentRig::setHolder (holderP, 0x0f0f);
        rig.setPlain ("ACTIVE TRACK 1 MASK", 0x0f0f);
        AttachmentRig::click (rig.clear);

        EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 MASK"), 0.0f);
        EXPECT_EQ (holderP.get(), c.holderAfter);
    }
}
