#include "engine/DiceGenerator.h"
#include "engine/KEPDrumAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
std::vector<int> rolls (KEP::DiceSource& dice)
{
    std::vector<int> drawn;

    for (int i = 0; i < 8; ++i)
    {
        drawn.push_back (dice.drawUnit());
        drawn.push_back (dice.drawMask());
    }

    return drawn;
}
} // namespace

// The C library's generator belongs to the host and every other plug-in in the process: making
// instances must not reseed or advance it.
TEST (DiceGenerator, ProcessorsLeaveTheCLibraryGeneratorAlone)
{
    std::srand (1234);
    const std::vector<int> expected{std::rand(), std::rand(), std::rand()};

    std::srand (1234);
    {
        KEPDrumAudioProcessor first;
        KEPDrumAudioProcessor second;
        rolls (first.getDiceSource());
    }

    EXPECT_EQ ((std::vector<int>{std::rand(), std::rand(), std::rand()}), expected);
}

TEST (DiceGenerator, TwoProcessorsMadeInARowRollDifferently)
{
    KEPDrumAudioProcessor first;
    KEPDrumAudioProcessor second;

    EXPECT_NE (rolls (first.getDiceSource()), rolls (second.getDiceSource()));
}

TEST (DiceGenerator, DrawsStayInRangeAndUseEveryBit)
{
    DiceGenerator dice;

    struct Kind
    {
        const char* what;
        int (DiceGenerator::*draw)();
        int top;
        int bits;
    };

    for (const auto& kind : {Kind{"unit", &DiceGenerator::drawUnit, 32767, 15},
                             Kind{"mask", &DiceGenerator::drawMask, 65534, 16}})
    {
        SCOPED_TRACE (kind.what);
        int seenOn = 0;
        int seenOff = 0;

        for (int i = 0; i < 10000; ++i)
        {
            const auto v = (dice.*kind.draw)();
            ASSERT_GE (v, 0);
            ASSERT_LE (v, kind.top);
            seenOn |= v;
            seenOff |= ~v;
        }

        const auto allBits = (1 << kind.bits) - 1;
        EXPECT_EQ (seenOn, allBits);
        EXPECT_EQ (seenOff & allBits, allBits);
    }
}

// Exactly uniform: over a range that divides nothing evenly, every value is reachable and the
// counts are those of a fair die.
TEST (DiceGenerator, SmallRangesComeOutFair)
{
    DiceGenerator dice (42);
    std::vector<int> counts (7, 0);

    for (int i = 0; i < 70000; ++i)
        ++counts[dice.drawBelow (7)];

    for (const auto c : counts)
    {
        EXPECT_GT (c, 9500);
        EXPECT_LT (c, 10500);
    }

    EXPECT_EQ (DiceGenerator (42).drawBelow (1), 0u);
}
