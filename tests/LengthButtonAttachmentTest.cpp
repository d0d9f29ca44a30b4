/*
 * Clicks plus and minus buttons on a rig and checks how the length parameter and the attachment's
 * own value respond. The click cases are rows of a start length, the buttons to press and the
 * exact gesture log expected, all run by runClickCases. The later tests change the parameter from
 * a second thread and call drainMessages, because the attachment hears of such a change only when
 * the message queue runs.
 */
#include "editor/LengthButtonAttachment.h"
#include "support/AttachmentRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Attachments = ClickCase::Attachments;

// Track 1's length buttons with the length at the given value.
std::function<Attachments (AttachmentRig&, KEP::DiceSource&)> lengthAt (float length)
{
    // The length is captured by value because this function runs after lengthAt has returned.
    return [length] (AttachmentRig& rig, KEP::DiceSource&)
    {
        rig.setPlain ("ACTIVE TRACK 1 LENGTH", length);
        Attachments a;
        a.push_back (std::make_unique<KEP::LengthButtonAttachment> (rig.parameter ("ACTIVE TRACK 1 LENGTH"),
                                                                    &rig.plus, &rig.minus));
        return a;
    };
}

std::vector<juce::Button*> plusOf (AttachmentRig& rig)
{
    return {&rig.plus};
}

std::vector<juce::Button*> minusOf (AttachmentRig& rig)
{
    return {&rig.minus};
}
} // namespace

TEST (LengthButtonAttachment, ClicksStepTheLengthWithinItsRangeInOneGestureEach)
{
    // The empty logs for + at 16 and - at 1 mean that a click at a limit opens no gesture at all,
    // not even a begin and end around an unchanged value.
    runClickCases ({
        {"+ at 8",
         lengthAt (8),
         plusOf,
         {},
         {},
         {"begin ACTIVE TRACK 1 LENGTH", "ACTIVE TRACK 1 LENGTH=9", "end ACTIVE TRACK 1 LENGTH"}},
        {"- at 8",
         lengthAt (8),
         minusOf,
         {},
         {},
         {"begin ACTIVE TRACK 1 LENGTH", "ACTIVE TRACK 1 LENGTH=7", "end ACTIVE TRACK 1 LENGTH"}},
        {"+ + - at 14",
         lengthAt (14),
         [] (AttachmentRig& rig) {
             return std::vector<juce::Button*>{&rig.plus, &rig.plus, &rig.minus};
         },
         {},
         {},
         {"begin ACTIVE TRACK 1 LENGTH", "ACTIVE TRACK 1 LENGTH=15", "end ACTIVE TRACK 1 LENGTH",
          "begin ACTIVE TRACK 1 LENGTH", "ACTIVE TRACK 1 LENGTH=16", "end ACTIVE TRACK 1 LENGTH",
          "begin ACTIVE TRACK 1 LENGTH", "ACTIVE TRACK 1 LENGTH=15", "end ACTIVE TRACK 1 LENGTH"}},
        {"+ at 16", lengthAt (16), plusOf, {}, {}, {}},
        {"- at 1", lengthAt (1), minusOf, {}, {}, {}},
    });
}

TEST (LengthButtonAttachment, FollowsTheParameterAndLeavesTheButtonsAsTheyAre)
{
    AttachmentRig rig;
    rig.plus.setComponentID ("plus");
    rig.setPlain ("ACTIVE TRACK 1 LENGTH", 5.0f);
    KEP::LengthButtonAttachment attachment (rig.parameter ("ACTIVE TRACK 1 LENGTH"), &rig.plus, &rig.minus);

    EXPECT_EQ (attachment.getValue(), 5);
    EXPECT_EQ (rig.plus.getComponentID(), "plus");
    EXPECT_FALSE (rig.plus.getClickingTogglesState());

    // The join makes sure the parameter already holds 11, so the 5 read next is the attachment
    // still waiting for its message.
    std::thread ([&rig] { rig.setPlain ("ACTIVE TRACK 1 LENGTH", 11.0f); }).join();
    EXPECT_EQ (attachment.getValue(), 5);
    drainMessages();
    EXPECT_EQ (attachment.getValue(), 11);
}

// A "+" posted before the length changes on another thread (a pattern switch, automation) is
// handled before the attachment hears of the change: it steps from the new length.
TEST (LengthButtonAttachment, AClickStepsFromTheLengthAsItIsNow)
{
    AttachmentRig rig;
    rig.setPlain ("ACTIVE TRACK 1 LENGTH", 8.0f);
    KEP::LengthButtonAttachment attachment (rig.parameter ("ACTIVE TRACK 1 LENGTH"), &rig.plus, &rig.minus);

    // triggerClick only queues the click, so the length is 3 by the time it is handled: 3 + 1
    // gives 4, where a step from the remembered 8 would give 9.
    rig.plus.triggerClick();
    std::thread ([&rig] { rig.setPlain ("ACTIVE TRACK 1 LENGTH", 3.0f); }).join();
    drainMessages();

    EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 LENGTH"), 4.0f);
    EXPECT_EQ (attachment.getValue(), 4);
}
