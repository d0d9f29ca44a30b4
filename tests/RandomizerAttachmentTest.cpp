#include "editor/RandomizerAttachment.h"
#include "editor/AttachmentWrites.h"
#include "editor/ClearTrackAttachment.h"
#include "support/AttachmentRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Attachments = ClickCase::Attachments;

// The draws 0, 32767 and 16384 and thirteen more, each a distinct multiple of 0.05 once divided by
// 32767 and snapped to the holders' hundredths.
const std::vector<int> sixteenUnitDraws{0,    32767, 16384, 1638,  3277,  4915,  6553,  8192,
                                        9830, 11468, 13107, 14745, 18022, 19660, 21298, 22937};
const std::vector<std::string> sixteenUnitValues{"0",   "1",    "0.5", "0.05", "0.1",  "0.15", "0.2",  "0.25",
                                                 "0.3", "0.35", "0.4", "0.45", "0.55", "0.6",  "0.65", "0.7"};

std::vector<std::string> holderEvents (const std::string& name, const std::vector<std::string>& values)
{
    std::vector<std::string> events;

    for (const auto& v : values)
        events.push_back ("holder " + name + "=" + v);

    return events;
}

std::vector<juce::Button*> diceOf (AttachmentRig& rig)
{
    return {&rig.dice};
}

// The editor's gates-lane dice of track 1 on the live mask and pattern 0's mask holder.
std::unique_ptr<KEP::RandomizerAttachment> gatesDice (AttachmentRig& rig, KEP::DiceSource& dice, int pattern)
{
    return std::make_unique<KEP::RandomizerAttachment> (
        rig.parameter ("ACTIVE TRACK 1 MASK"), *rig.processor.getTrackMaskHolder (pattern, 0), rig.dice,
        "TRACK 1 RANDOM", dice,
        KEP::whilePatternLoadedOrNext (rig.processor.currentPatternIndex, *rig.processor.patternValue,
                                       pattern));
}
} // namespace

TEST (RandomizerAttachment, ClicksWriteTheirDrawsWithOneHostGestureAndNoneOnHolders)
{
    runClickCases ({
        {"gates dice",
         [] (AttachmentRig& rig, KEP::DiceSource& dice)
         {
             rig.setPlain ("ACTIVE TRACK 1 MASK", 0.0f);
             AttachmentRig::setHolder (*rig.processor.getTrackMaskHolder (0, 0), 0.0f);
             rig.watch (*rig.processor.getTrackMaskHolder (0, 0), "mask");
             Attachments a;
             a.push_back (gatesDice (rig, dice, 0));
             return a;
         },
         diceOf,
         {},
         {0x8000},
         {"begin ACTIVE TRACK 1 MASK", "ACTIVE TRACK 1 MASK=32768", "end ACTIVE TRACK 1 MASK",
          "holder mask=32768"},
         false,
         [] (AttachmentRig& rig)
         {
             EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 MASK"), 32768.0f);
             EXPECT_EQ (rig.processor.getTrackMaskHolder (0, 0)->get(), 32768.0f);
         }},
        {"a value lane's sixteen attachments on one button",
         [] (AttachmentRig& rig, KEP::DiceSource& dice)
         {
             Attachments a;

             for (int k = 0; k < 16; ++k)
             {
                 auto& holder = *rig.processor.getStepValueHolder (0, 1, k, 0);
                 AttachmentRig::setHolder (holder, 0.77f);
                 rig.watch (holder, "level");
                 a.push_back (std::make_unique<KEP::RandomizerAttachment> (holder, rig.dice,
                                                                           "TRACK 2 RANDOM MOD", dice));
             }

             return a;
         },
         diceOf,
         sixteenUnitDraws,
         {},
         holderEvents ("level", sixteenUnitValues),
         true,
         [] (AttachmentRig& rig)
         {
             // Each step took a draw of its own: sixteen distinct values, exact at both ends.
             std::vector<float> values;

             for (int k = 0; k < 16; ++k)
                 values.push_back (rig.processor.getStepValueHolder (0, 1, k, 0)->get());

             std::sort (values.begin(), values.end());
             EXPECT_EQ (std::adjacent_find (values.begin(), values.end()), values.end());
             EXPECT_EQ (values.front(), 0.0f);
             EXPECT_EQ (values.back(), 1.0f);
             EXPECT_NE (std::find (values.begin(), values.end(), 0.5f), values.end());
         }},
        {"attachments of both kinds on one button each write only their own",
         [] (AttachmentRig& rig, KEP::DiceSource& dice)
         {
             auto& time = *rig.processor.getStepTimeHolder (0, 0, 0);
             auto& skip = *rig.processor.getStepSkipHolder (0, 0, 0);
             AttachmentRig::setHolder (time, 0.0f);
             rig.setPlain ("ACTIVE TRACK 2 MASK", 0.0f);
             rig.watch (time, "time");
             rig.watch (skip, "skip");
             Attachments a;
             a.push_back (
                 std::make_unique<KEP::RandomizerAttachment> (time, rig.dice, "TRACK 1 RANDOM MOD", dice));
             a.push_back (std::make_unique<KEP::RandomizerAttachment> (rig.parameter ("ACTIVE TRACK 2 MASK"),
                                                                       rig.dice, "TRACK 2 RANDOM", dice));
             return a;
         },
         diceOf,
         {16384},
         {1234},
         {"holder time=0.5", "begin ACTIVE TRACK 2 MASK", "ACTIVE TRACK 2 MASK=1234",
          "end ACTIVE TRACK 2 MASK"},
         true},
        {"a draw equal to the current value",
         [] (AttachmentRig& rig, KEP::DiceSource& dice)
         {
             auto& level = *rig.processor.getStepValueHolder (0, 0, 0, 0);
             AttachmentRig::setHolder (level, 1.0f);
             rig.watch (level, "level");
             Attachments a;
             a.push_back (
                 std::make_unique<KEP::RandomizerAttachment> (level, rig.dice, "TRACK 1 RANDOM MOD", dice));
             return a;
         },
         diceOf,
         {32767},
         {},
         {}},
    });
}

TEST (RandomizerAttachment, NamesItsButtonWhichNeverToggles)
{
    AttachmentRig rig;
    ScriptedDice dice ({}, {1, 2});
    rig.dice.setClickingTogglesState (true);

    {
        auto attachment = gatesDice (rig, dice, 0);
        EXPECT_EQ (rig.dice.getComponentID(), "TRACK 1 RANDOM");
        EXPECT_FALSE (rig.dice.getClickingTogglesState());
        AttachmentRig::click (rig.dice);
        EXPECT_FALSE (rig.dice.getToggleState());
    }

    KEP::RandomizerAttachment single (rig.parameter ("ACTIVE TRACK 1 MASK"), rig.dice, "TRACK 1 RANDOM MOD",
                                      dice);
    EXPECT_EQ (rig.dice.getComponentID(), "TRACK 1 RANDOM MOD");
    AttachmentRig::click (rig.dice);
    EXPECT_FALSE (rig.dice.getToggleState());
    EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 MASK"), 2.0f);
}

// A click posted before the engine switches patterns on the audio thread is handled after the
// switch, as a user's can be: the live mask takes the draw, the pattern the dice was bound to keeps
// what the switch stored into it. With no pattern loaded (after a paste or clear of the loaded
// pattern) the holder is written only when "PATTERN" names the bound pattern, the one the next
// block loads.
TEST (RandomizerAttachment, GatesDiceWritesTheHolderOnlyWhileItsPatternIsLoadedOrNext)
{
    PlayingRig rig;
    ScriptedDice dice ({}, {0x1234, 0x4321, 0x5555});
    auto attachment = gatesDice (rig, dice, 0);
    auto& holderP = *rig.processor.getTrackMaskHolder (0, 0);

    rig.clickWhileSwitchingTo (rig.dice, 1.0f);
    const auto storedBySwitch = holderP.get();
    drainMessages();

    EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 MASK"), static_cast<float> (0x1234));
    EXPECT_EQ (holderP.get(), storedBySwitch);

    // None loaded, as after a paste into the loaded pattern until the next block.
    rig.processor.currentPatternIndex = -1;
    AttachmentRig::click (rig.dice);

    EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 MASK"), static_cast<float> (0x4321));
    EXPECT_EQ (holderP.get(), storedBySwitch);

    // None loaded and pattern A next: the holder too.
    rig.setPlain ("PATTERN", 0.0f);
    ASSERT_EQ (rig.processor.currentPatternIndex.load(), -1);
    AttachmentRig::click (rig.dice);

    EXPECT_EQ (rig.plain ("ACTIVE TRACK 1 MASK"), static_cast<float> (0x5555));
    EXPECT_EQ (holderP.get(), static_cast<float> (0x5555));
}

namespace
{
// The dice and clear attachments of one track as the editor's step-grid rebuild makes them: in the
// gates lane one two-parameter attachment of each, in a value lane sixteen one-parameter ones. The
// previous attachments go before the new ones are made, and all before the buttons.
class RowRebinder
{
public:
    RowRebinder (AttachmentRig& rigToUse, KEP::DiceSource& diceToUse) : rig (rigToUse), dice (diceToUse) {}

    static constexpr int gates = -3;

    void rebuild (int lane, int pattern)
    {
        for (auto& a : randomizers)
            a.reset();

        for (auto& a : clears)
            a.reset();

        if (lane == gates)
        {
            auto& live = rig.parameter ("ACTIVE TRACK 1 MASK");
            auto& holder = *rig.processor.getTrackMaskHolder (pattern, 0);
            randomizers[0] = std::make_unique<KEP::RandomizerAttachment> (
                live, holder, rig.dice, "TRACK 1 RANDOM", dice,
                KEP::whilePatternLoadedOrNext (rig.processor.currentPatternIndex, *rig.processor.patternValue,
                                               pattern));
            clears[0] = std::make_unique<KEP::ClearTrackAttachment> (
                live, holder, rig.clear, "TRACK 1 CLEAR",
                KEP::whilePatternLoadedOrNext (rig.processor.currentPatternIndex, *rig.processor.patternValue,
                                               pattern));
            return;
        }

        for (size_t k = 0; k < 16; ++k)
        {
            auto& holder = *rig.processor.getStepValueHolder (pattern, 0, static_cast<int> (k), lane);
            randomizers[k] =
                std::make_unique<KEP::RandomizerAttachment> (holder, rig.dice, "TRACK 1 RANDOM MOD", dice);
            clears[k] = std::make_unique<KEP::ClearTrackAttachment> (holder, rig.clear, "TRACK 1 CLEAR MOD");
        }
    }

private:
    AttachmentRig& rig;
    KEP::DiceSource& dice;
    std::array<std::unique_ptr<KEP::RandomizerAttachment>, 16> randomizers;
    std::array<std::unique_ptr<KEP::ClearTrackAttachment>, 16> clears;
};

// Every value a row's buttons could reach in patterns 0 and 1: the live mask, both mask holders
// and both patterns' "Level" and "Pan" steps.
std::vector<float> reachableValues (AttachmentRig& rig)
{
    std::vector<float> values{rig.plain ("ACTIVE TRACK 1 MASK")};

    for (int p = 0; p < 2; ++p)
    {
        values.push_back (rig.processor.getTrackMaskHolder (p, 0)->get());

        for (int k = 0; k < 2; ++k)
            for (int s = 0; s < 16; ++s)
                values.push_back (rig.processor.getStepValueHolder (p, 0, s, k)->get());
    }

    return values;
}

// Which of reachableValues a binding may change.
std::vector<size_t> slotsOf (int lane, int pattern)
{
    if (lane == RowRebinder::gates)
        return {0, static_cast<size_t> (1 + pattern * 33)};

    std::vector<size_t> slots;

    for (size_t s = 0; s < 16; ++s)
        slots.push_back (static_cast<size_t> (2 + pattern * 33 + lane * 16) + s);

    return slots;
}

std::vector<size_t> changedSlots (const std::vector<float>& before, const std::vector<float>& after)
{
    std::vector<size_t> changed;

    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed.push_back (i);

    return changed;
}
} // namespace

TEST (RandomizerAttachment, RebindingLeavesOnlyTheCurrentBindingOnTheButtons)
{
    AttachmentRig rig;
    ScriptedDice dice;

    for (int i = 1; i <= 200; ++i)
    {
        dice.units.push_back (1000 + i * 150);
        dice.masks.push_back (i * 300);
    }

    rig.setPlain ("ACTIVE TRACK 1 MASK", 0.0f);

    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 2; ++k)
            for (int s = 0; s < 16; ++s)
                AttachmentRig::setHolder (*rig.processor.getStepValueHolder (p, 0, s, k), 0.0f);

    RowRebinder row (rig, dice);

    struct Step
    {
        const char* what;
        int lane;
        int pattern;
    };

    for (const auto& step : {Step{"gates of 0", RowRebinder::gates, 0}, Step{"Level of 0", 0, 0},
                             Step{"gates of 0 again", RowRebinder::gates, 0}, Step{"Pan of 0", 1, 0},
                             Step{"Pan of 1", 1, 1}, Step{"gates of 1", RowRebinder::gates, 1}})
    {
        SCOPED_TRACE (step.what);

        // An update still pending for the attachments about to go must reach nobody.
        std::thread ([&rig] { rig.processor.getStepValueHolder (0, 0, 3, 1)->setValueNotifyingHost (0.25f); })
            .join();
        // As the editor rebinds: to the pattern "PATTERN" selects, which no block has loaded yet.
        rig.setPlain ("PATTERN", static_cast<float> (step.pattern));
        row.rebuild (step.lane, step.pattern);
        drainMessages();

        auto before = reachableValues (rig);
        AttachmentRig::click (rig.dice);
        EXPECT_EQ (changedSlots (before, reachableValues (rig)), slotsOf (step.lane, step.pattern));

        before = reachableValues (rig);
        AttachmentRig::click (rig.clear);
        EXPECT_EQ (changedSlots (before, reachableValues (rig)), slotsOf (step.lane, step.pattern));
    }
}
