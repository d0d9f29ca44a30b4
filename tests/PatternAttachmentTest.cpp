/*
 * Tests the link between the "PATTERN" parameter and its sixteen radio buttons, in both
 * directions. A click must write the parameter within one gesture, and a change of the parameter
 * must move the lit button without a write in return. A rig supplies the parameter, the buttons
 * and a log of writes and gestures. Changes from another thread reach the buttons only when the
 * message queue is drained, so the tests control which event is handled first.
 */
#include "editor/PatternAttachment.h"
#include "support/AttachmentRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Attachments = ClickCase::Attachments;

// Builds the set-up step of a click case. The parameter is set before the attachment is made, so
// the buttons have to pick up a value that is already there.
std::function<Attachments (AttachmentRig&, KEP::DiceSource&)> patternButtonsAt (float pattern)
{
    return [pattern] (AttachmentRig& rig, KEP::DiceSource&)
    {
        rig.setPlain ("PATTERN", pattern);
        Attachments a;
        a.push_back (std::make_unique<KEP::PatternAttachment> (rig.parameter ("PATTERN"),
                                                               rig.patternPointers(), "PATTERN_LOAD"));
        return a;
    };
}

// Gives the index of the single lit button, -1 if none is lit and -2 if several are. Once at -2 it
// stays there, so a broken radio group cannot pass for a valid choice.
int shownPattern (AttachmentRig& rig)
{
    int shown = -1;

    for (int i = 0; i < 16; ++i)
        if (rig.patterns[static_cast<size_t> (i)].getToggleState())
            shown = shown == -1 ? i : -2;

    return shown;
}
} // namespace

TEST (PatternAttachment, AClickSelectsItsPatternInOneGesture)
{
    runClickCases ({
        {"button C at pattern A",
         patternButtonsAt (0),
         [] (AttachmentRig& rig) { return std::vector<juce::Button*>{&rig.patterns[2]}; },
         {},
         {},
         {"begin PATTERN", "PATTERN=2", "end PATTERN"},
         false,
         [] (AttachmentRig& rig)
         {
             // Sixteen patterns span 0..15, so pattern 2 is 2/15 normalised.
             EXPECT_EQ (rig.parameter ("PATTERN").getValue(), 2.0f / 15.0f);
             EXPECT_EQ (shownPattern (rig), 2);
         }},
        {"the button already on",
         patternButtonsAt (5),
         [] (AttachmentRig& rig) { return std::vector<juce::Button*>{&rig.patterns[5]}; },
         {},
         {},
         {},
         false,
         [] (AttachmentRig& rig) { EXPECT_EQ (shownPattern (rig), 5); }},
    });
}

TEST (PatternAttachment, ButtonsShowThePatternAndFollowItWithoutWritingBack)
{
    AttachmentRig rig;
    rig.setPlain ("PATTERN", 7.0f);
    // Empties the log of the write made during set-up, so that the later check sees new entries
    // only.
    rig.log.take();
    KEP::PatternAttachment attachment (rig.parameter ("PATTERN"), rig.patternPointers(), "PATTERN_LOAD");

    EXPECT_EQ (shownPattern (rig), 7);
    EXPECT_EQ (attachment.getSelectedIndex(), 7);

    for (auto& button : rig.patterns)
    {
        EXPECT_EQ (button.getComponentID(), "PATTERN_LOAD");
        EXPECT_TRUE (button.getClickingTogglesState());
    }

    // Joining makes sure the write is done, but the buttons follow only once the messages are
    // drained on this thread.
    std::thread ([&rig] { rig.setPlain ("PATTERN", 12.0f); }).join();
    drainMessages();
    EXPECT_EQ (shownPattern (rig), 12);
    // The one entry is the thread's own write; a button writing back would add a gesture and a
    // second value.
    EXPECT_EQ (rig.log.take(), (std::vector<std::string>{"PATTERN=12"}));
}

// A click posted before automation moves "PATTERN" on another thread is handled first: the
// button the click turns off in the radio group writes nothing, only the clicked one does.
TEST (PatternAttachment, OnlyTheButtonTurnedOnWritesWhenAutomationRacesAClick)
{
    AttachmentRig rig;
    rig.setPlain ("PATTERN", 0.0f);
    KEP::PatternAttachment attachment (rig.parameter ("PATTERN"), rig.patternPointers(), "PATTERN_LOAD");
    // Clears anything the construction posted, so that the click is the first message waiting.
    drainMessages();
    rig.log.take();

    rig.patterns[1].triggerClick();
    std::thread ([&rig] { rig.setPlain ("PATTERN", 2.0f); }).join();
    drainMessages();

    // The thread writes at once, while the click is only queued; that is why 2 is logged before
    // the click's gesture, and why the click's 1 is the value that stays.
    EXPECT_EQ (rig.log.take(),
               (std::vector<std::string>{"PATTERN=2", "begin PATTERN", "PATTERN=1", "end PATTERN"}));
    EXPECT_EQ (rig.plain ("PATTERN"), 1.0f);
    EXPECT_EQ (shownPattern (rig), 1);
}
