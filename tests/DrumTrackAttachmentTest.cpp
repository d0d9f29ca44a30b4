/*
 * Checks the tie between a 16-bit mask parameter and the sixteen cells that show it, where the
 * cell at place n of the list stands for bit n. A click runs from the cell to the parameter,
 * flipping one bit inside one host gesture. A change of the parameter runs back to the cells'
 * toggle states and must not be written again. Some tests set the parameter from a second thread,
 * which leaves the update waiting until drainMessages() runs it on the message thread.
 */
#include "editor/DrumTrackAttachment.h"
#include "support/AttachmentRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Attachments = ClickCase::Attachments;

// Returns a function that sets the mask first and then attaches, so the attachment starts from
// that mask. The mask is captured by value because the function is called after this one has
// returned.
std::function<Attachments (AttachmentRig&, KEP::DiceSource&)> cellsOnMask (float mask)
{
    return [mask] (AttachmentRig& rig, KEP::DiceSource&)
    {
        rig.setPlain ("ACTIVE TRACK 1 MASK", mask);
        Attachments a;
        a.push_back (std::make_unique<KEP::DrumTrackAttachment> (rig.parameter ("ACTIVE TRACK 1 MASK"),
                                                                 rig.cellPointers(), "ACTIVE TRACK 1 MASK"));
        return a;
    };
}

// Which cells are on, as a mask.
int shownMask (AttachmentRig& rig)
{
    int shown = 0;

    for (int i = 0; i < 16; ++i)
        shown |= rig.cells[static_cast<size_t> (i)].getToggleState() ? 1 << i : 0;

    return shown;
}
} // namespace

TEST (DrumTrackAttachment, ACellClickFlipsItsBitInOneGesture)
{
    // Cell 3 is cells[2] and so bit 2, worth 4; a second click takes the mask back to 0. Cell 16
    // is bit 15: flipping it in 0x8001 leaves 1, so the other lit cell is untouched.
    runClickCases ({
        {"cell 3 on mask 0",
         cellsOnMask (0),
         [] (AttachmentRig& rig) { return std::vector<juce::Button*>{&rig.cells[2]}; },
         {},
         {},
         {"begin ACTIVE TRACK 1 MASK", "ACTIVE TRACK 1 MASK=4", "end ACTIVE TRACK 1 MASK"},
         false,
         [] (AttachmentRig& rig)
         {
             // The host sees the mask normalised over 0 to 65535, and the comparison is exact: a
             // small error in this value could turn into a different mask.
             EXPECT_EQ (rig.parameter ("ACTIVE TRACK 1 MASK").getValue(), 4.0f / 65535.0f);
             EXPECT_EQ (shownMask (rig), 4);
         }},
        {"cell 3 twice",
         cellsOnMask (0),
         [] (AttachmentRig& rig) {
             return std::vector<juce::Button*>{&rig.cells[2], &rig.cells[2]};
         },
         {},
         {},
         {"begin ACTIVE TRACK 1 MASK", "ACTIVE TRACK 1 MASK=4", "end ACTIVE TRACK 1 MASK",
          "begin ACTIVE TRACK 1 MASK", "ACTIVE TRACK 1 MASK=0", "end ACTIVE TRACK 1 MASK"},
         false,
         [] (AttachmentRig& rig) { EXPECT_EQ (shownMask (rig), 0); }},
        {"cell 16 on mask 0x8001",
         cellsOnMask (0x8001),
         [] (AttachmentRig& rig) { return std::vector<juce::Button*>{&rig.cells[15]}; },
         {},
         {},
         {"begin ACTIVE TRACK 1 MASK", "ACTIVE TRACK 1 MASK=1", "end ACTIVE TRACK 1 MASK"}},
    });
}

TEST (DrumTrackAttachment, CellsShowTheMaskAndFollowItWithoutWritingBack)
{
    AttachmentRig rig;
    rig.setPlain ("ACTIVE TRACK 1 MASK", 0x8001);
    // Cell 6 is lit although bit 5 is clear, and cell 1 does not toggle. Attaching has to put both
    // right.
    rig.cells[5].setToggleState (true, juce::dontSendNotification);
    rig.cells[0].setClickingTogglesState (false);
    rig.log.take();

    KEP::DrumTrackAttachment attachment (rig.parameter ("ACTIVE TRACK 1 MASK"), rig.cellPointers(),
                                         "ACTIVE TRACK 1 MASK");

    EXPECT_EQ (shownMask (rig), 0x8001);
    EXPECT_EQ (attachment.getMask(), 0x8001);

    for (auto& cell : rig.cells)
    {
        EXPECT_EQ (cell.getComponentID(), "ACTIVE TRACK 1 MASK");
        EXPECT_TRUE (cell.getClickingTogglesState());
    }

    // The write comes from another thread, so the cells still show the old mask after the join and
    // change only once the messages are handled.
    std::thread ([&rig] { rig.setPlain ("ACTIVE TRACK 1 MASK", 0x00f0); }).join();
    EXPECT_EQ (shownMask (rig), 0x8001);
    drainMessages();
    EXPECT_EQ (shownMask (rig), 0x00f0);

    // Only the worker's own write reached the host: setting the cells sent nothing back.
    EXPECT_EQ (rig.log.take(), (std::vector<std::string>{"ACTIVE TRACK 1 MASK=240"}));
}

TEST (DrumTrackAttachment, AButtonGivenTwiceListensOnce)
{
    AttachmentRig rig;
    rig.setPlain ("ACTIVE TRACK 1 MASK", 0);
    auto cells = rig.cellPointers();
    cells.set (1, &rig.cells[0]); // cell 1 at positions 0 and 1; cell 2 left out
    KEP::DrumTrackAttachment attachment (rig.parameter ("ACTIVE TRACK 1 MASK"), cells, "ACTIVE TRACK 1 MASK");
    rig.log.take();

    EXPECT_TRUE (rig.cells[1].getComponentID().isEmpty());
    AttachmentRig::click (rig.cells[0]);
    // A button listened to twice would flip its bit twice on one click and leave the mask at 0.
    EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 MASK"), 1.0f);
    // The list closed up behind the skipped entry: cell 3 now stands for bit 1.
    AttachmentRig::click (rig.cells[2]);
    // Bit 1 added to the 1 from before gives 3; had the gap been kept, cell 3 would be bit 2 and
    // the mask 5.
    EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 MASK"), 3.0f);
}

// A cell click posted before the mask changes on another thread flips its bit in the new mask:
// the new pattern's other fifteen steps survive.
TEST (DrumTrackAttachment, AClickFlipsTheBitOfTheMaskAsItIsNow)
{
    AttachmentRig rig;
    rig.setPlain ("ACTIVE TRACK 1 MASK", 0);
    KEP::DrumTrackAttachment attachment (rig.parameter ("ACTIVE TRACK 1 MASK"), rig.cellPointers(),
                                         "ACTIVE TRACK 1 MASK");

    // triggerClick() only posts the click. The worker's write is done before drainMessages()
    // handles it, so the flip works on 0x0ff0 and gives 0x0ff4; a mask remembered from the time of
    // the click would give 4 and lose the rest.
    rig.cells[2].triggerClick();
    std::thread ([&rig] { rig.setPlain ("ACTIVE TRACK 1 MASK", 0x0ff0); }).join();
    drainMessages();

    EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 MASK"), static_cast<float> (0x0ff4));
    EXPECT_EQ (shownMask (rig), 0x0ff4);
}

TEST (DrumTrackAttachment, DestroyedWithAnUpdatePendingItHearsNothing)
{
    AttachmentRig rig;
    rig.setPlain ("ACTIVE TRACK 1 MASK", 0);

    {
        KEP::DrumTrackAttachment attachment (rig.parameter ("ACTIVE TRACK 1 MASK"), rig.cellPointers(),
                                             "ACTIVE TRACK 1 MASK");
        // The thread is joined before the block ends, so the update is already waiting when the
        // attachment is destroyed.
        std::thread ([&rig] { rig.setPlain ("ACTIVE TRACK 1 MASK", 0xffff); }).join();
    }

    drainMessages();
    // The parameter is at 0xffff by now, yet the cells stay dark: the waiting update must not run
    // for a destroyed attachment.
    EXPECT_EQ (shownMask (rig), 0);

    rig.log.take();
    // The cell outlives the attachment, so its click must no longer reach the parameter, not even
    // as an empty gesture.
    AttachmentRig::click (rig.cells[0]);
    EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 MASK"), 65535.0f);
    EXPECT_TRUE (rig.log.take().empty());
}
