/*
 * Drives a LocalPlayHead through its transport, clock and settings and reads the outcome from its
 * position and sampleRate. Play requests and MIDI starts change only the playing flag, while a
 * stop also rewinds. advance moves the sample count while playing and works out the beat position
 * from it.
 */
#include "engine/LocalPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

TEST (LocalPlayHead, StartsStoppedAtTheStart)
{
    LocalPlayHead head;
    const auto position = head.getPosition();

    ASSERT_TRUE (position.hasValue());
    EXPECT_EQ (head.sampleRate, 48000.0);
    EXPECT_EQ (*position->getTimeInSamples(), 0);
    EXPECT_EQ (*position->getPpqPosition(), 0.0);
    EXPECT_EQ (*position->getBpm(), 120.0);
    EXPECT_EQ (position->getTimeSignature()->numerator, 4);
    EXPECT_EQ (position->getTimeSignature()->denominator, 4);
    EXPECT_FALSE (position->getIsPlaying());
    EXPECT_FALSE (position->getIsRecording());
    EXPECT_FALSE (head.canControlTransport());
}

TEST (LocalPlayHead, StateTable)
{
    struct Case
    {
        const char* what;
        bool playingBefore;
        std::function<void (LocalPlayHead&)> event;
        bool playingAfter;
        // True where both the sample and the beat position must return to zero; otherwise both
        // must keep their starting values.
        bool rewound;
    };

    const Case cases[] = {
        {"stopped, play request", false, [] (LocalPlayHead& h) { h.togglePlaying(); }, true, false},
        {"stopped, MIDI start", false, [] (LocalPlayHead& h) { h.start(); }, true, false},
        {"stopped, stop", false, [] (LocalPlayHead& h) { h.stopAndRewind(); }, false, true},
        {"playing, play request", true, [] (LocalPlayHead& h) { h.togglePlaying(); }, false, false},
        {"playing, stop", true, [] (LocalPlayHead& h) { h.stopAndRewind(); }, false, true},
        {"playing, MIDI start", true, [] (LocalPlayHead& h) { h.start(); }, true, false},
    };

    for (const auto& c : cases)
    {
        LocalPlayHead head;
        // Starts away from zero so that a rewind shows. 4800 samples at 120 BPM and 48000 Hz are
        // 0.2 beats, so the two values agree.
        head.position.setTimeInSamples (4800);
        head.position.setPpqPosition (0.2);
        head.position.setIsPlaying (c.playingBefore);

        c.event (head);

        EXPECT_EQ (head.isPlaying(), c.playingAfter) << c.what;
        EXPECT_EQ (*head.position.getTimeInSamples(), c.rewound ? 0 : 4800) << c.what;
        EXPECT_EQ (*head.position.getPpqPosition(), c.rewound ? 0.0 : 0.2) << c.what;
    }
}

TEST (LocalPlayHead, AdvanceRecomputesThePositionAtTheCurrentTempo)
{
    LocalPlayHead head;
    head.advance (480);
    EXPECT_EQ (*head.position.getTimeInSamples(), 0) << "stopped: nothing moves";

    head.start();
    head.advance (480);
    EXPECT_EQ (*head.position.getTimeInSamples(), 480);
    EXPECT_DOUBLE_EQ (*head.position.getPpqPosition(), 480.0 * 120.0 / (60.0 * 48000.0)); // 0.02

    // Beats come from the total sample count at the present tempo: 960 samples at 60 BPM are 0.02,
    // where adding the second block's 0.01 to the earlier 0.02 would give 0.03.
    head.setTempo (60.0);
    head.advance (480);
    EXPECT_DOUBLE_EQ (*head.position.getPpqPosition(),
                      960.0 * 60.0 / (60.0 * 48000.0)); // the whole position halves
}

TEST (LocalPlayHead, UnusableRatesAndTemposAreIgnored)
{
    LocalPlayHead head;

    // NaN fails every ordered comparison and infinity is above zero, so a plain test for values at
    // or below zero would let both through.
    for (const double bad : {0.0, -1.0, std::nan (""), HUGE_VAL})
    {
        head.setSampleRate (bad);
        head.setTempo (bad);
    }

    EXPECT_EQ (head.sampleRate, 48000.0);
    EXPECT_EQ (*head.position.getBpm(), 120.0);

    head.setSampleRate (44100.0);
    head.setTempo (90.0);
    EXPECT_EQ (head.sampleRate, 44100.0);
    EXPECT_EQ (*head.position.getBpm(), 90.0);
}
