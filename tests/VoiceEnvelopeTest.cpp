/*
 * Drives a VoiceEnvelope tick by tick and compares its floats exactly, with no tolerance, so a
 * change in the order of additions or roundings can fail the tests. Expected values come from
 * three places: a table of segment lengths and end values, the curve formulas written out in the
 * loops, and a plain state machine that runs in step with the envelope. A trigger starts the
 * attack, the attack hands over to the decay, and the decay ends in Idle. Segment lengths follow
 * from the accumulated progress, not from a tick counter.
 */
#include "engine/VoiceEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>

// Lengths and values from tests/reference/voice_reference.py, an independent model of the same
// arithmetic. An attack counts the ticks that run in Attack, a decay those that run in Decay.

namespace
{
VoiceEnvelope makeEnvelope (float sampleRate, float attackTime, float decayTime)
{
    VoiceEnvelope envelope;
    envelope.setSampleRate (sampleRate);
    envelope.setAttackTime (attackTime);
    envelope.setDecayTime (decayTime);
    envelope.trigger();
    return envelope;
}

struct Segment
{
    int ticks = 0;
    float first = 0.0f;
    float last = 0.0f;
};

// The state is read before each tick, so the tick that leaves the segment is still counted and its
// value becomes last. A zero attack therefore gives 1 tick, not 0. Calls must follow the
// envelope's own order, attack then decay: if the envelope is not in the given state, the loop is
// skipped and a Segment of zeros comes back. The curve must rise strictly in Attack and fall
// strictly in Decay.
Segment runSegment (VoiceEnvelope& envelope, int state)
{
    Segment segment;
    float previous = 0.0f;
    while (envelope.getState() == state)
    {
        const float value = envelope.tick();
        if (segment.ticks == 0)
            segment.first = value;
        else if (state == VoiceEnvelope::Attack)
            EXPECT_GT (value, previous) << "tick " << segment.ticks;
        else
            EXPECT_LT (value, previous) << "tick " << segment.ticks;
        previous = segment.last = value;
        ++segment.ticks;
    }
    return segment;
}
} // namespace

TEST (VoiceEnvelope, SegmentLengthsAndEndValues)
{
    struct Case
    {
        float sampleRate, attackTime, decayTime;
        int attackTicks;
        float attackFirst, attackLast;
        int decayTicks;
        float decayFirst, decayLast;
    };
    // The attack's progress after 240 steps of 1/240 lies just below 1, so a 0.005 s attack at 48 kHz
    // runs 241 ticks; a decay of d seconds ends on the tick whose progress passes 1.
    const Case cases[] = {
        {48000.0f, 0.005f, 0.5f, 241, 0.0443367995f, 0.99919802f, 48000, 0.968677819f, -9.67316505e-14f},
        {48000.0f, 0.005f, 1.0f, 241, 0.0443367995f, 0.99919802f, 96000, 0.96871388f, -1.14547261e-13f},
        {44100.0f, 0.005f, 1.0f, 221, 0.0455947444f, 0.998994648f, 88200, 0.968710721f, -5.61009572e-14f},
        {96000.0f, 0.005f, 0.1f, 481, 0.0371942781f, 0.9989748f, 19201, 0.968569517f, -5.64033689e-06f},
        {96000.0f, 0.005f, 1.0f, 481, 0.0371942781f, 0.9989748f, 192001, 0.96873194f, -5.64079073e-07f},
        {48000.0f, 0.0f, 0.5f, 1, 1.02999997f, 1.02999997f, 48000, 0.968677819f, -9.67316505e-14f},
        {48000.0f, 0.005f, 0.0f, 241, 0.0443367995f, 0.99919802f, 1, -0.03125f, -0.03125f},
        {48000.0f, 0.0f, 0.0f, 1, 1.02999997f, 1.02999997f, 1, -0.03125f, -0.03125f},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message()
                      << c.sampleRate << " Hz, attack " << c.attackTime << ", decay " << c.decayTime);
        auto envelope = makeEnvelope (c.sampleRate, c.attackTime, c.decayTime);

        const auto attack = runSegment (envelope, VoiceEnvelope::Attack);
        EXPECT_EQ (attack.ticks, c.attackTicks);
        EXPECT_EQ (attack.first, c.attackFirst);
        EXPECT_EQ (attack.last, c.attackLast);
        // The decay must start from 0. Progress left above 1 by the attack would end the decay on
        // its first tick.
        EXPECT_EQ (envelope.getProgress(), 0.0);

        const auto decay = runSegment (envelope, VoiceEnvelope::Decay);
        EXPECT_EQ (decay.ticks, c.decayTicks);
        EXPECT_EQ (decay.first, c.decayFirst);
        EXPECT_EQ (decay.last, c.decayLast);

        // Idle from here on: exactly 0.
        EXPECT_EQ (envelope.getState(), VoiceEnvelope::Idle);
        EXPECT_EQ (envelope.tick(), 0.0f);
    }
}

TEST (VoiceEnvelope, ValuesFollowTheCurves)
{
    auto envelope = makeEnvelope (48000.0f, 0.005f, 0.25f);
    double progress = 0.0;

    for (int n = 0; n < 241; ++n)
    {
        // Summed step by step, as n * step rounds differently and the sum decides both the value
        // and the tick on which the segment ends. The product is taken in float and only then
        // widened.
        progress += 1.0 / static_cast<double> (0.005f * 48000.0f);
        ASSERT_EQ (envelope.tick(), static_cast<float> (1.0 - (std::pow (2.0, -5.0 * progress) - 0.03))) << n;
    }

    progress = 0.0;
    for (int n = 0; n < 24000; ++n)
    {
        // The decay spans twice its set time: 2 * 48000 * 0.25 = 24000 ticks. The 0.03125 is 2 to
        // the power -5, the curve's value at progress 1, so the decay ends near 0.
        progress += 1.0 / static_cast<double> (2.0f * 48000.0f * 0.25f);
        ASSERT_EQ (envelope.tick(), static_cast<float> (std::pow (2.0, -5.0 * progress) - 0.03125)) << n;
    }
    EXPECT_EQ (envelope.getState(), VoiceEnvelope::Idle);
}

namespace
{
// The rules as they read, with the power function on every tick.
struct DirectEnvelope
{
    float sampleRate, attackTime, decayTime;
    double progress = 0.0;
    int state = VoiceEnvelope::Attack;

    float tick()
    {
        if (state == VoiceEnvelope::Attack)
        {
            if (attackTime == 0.0f)
                state = VoiceEnvelope::Decay;
            progress += 1.0 / static_cast<double> (attackTime * sampleRate);
            const double value = 1.0 - (std::pow (2.0, -5.0 * progress) - 0.03);
            // The value is computed before this reset, so the tick that passes 1 still returns an
            // attack value. The comparison is strict: a progress of exactly 1 runs one more tick.
            if (progress > 1.0)
            {
                state = VoiceEnvelope::Decay;
                progress = 0.0;
            }
            return static_cast<float> (value);
        }
        if (state == VoiceEnvelope::Decay)
        {
            progress += 1.0 / static_cast<double> (2.0f * sampleRate * decayTime);
            // Progress is left above 1 here, unlike at the end of the attack, so a new attack has
            // to set it back to 0 itself.
            if (progress > 1.0)
                state = VoiceEnvelope::Idle;
            return static_cast<float> (std::pow (2.0, -5.0 * progress) - std::pow (2.0, -5.0));
        }
        return 0.0f;
    }
};
} // namespace

TEST (VoiceEnvelope, EveryValueEqualsThePowerFunctionsEvaluation)
{
    // The envelope avoids most power-function calls; the values must still be those of the rules,
    // bit for bit, at every rate and time the plug-in meets.
    for (float sampleRate : {22050.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 192000.0f})
        for (float attackTime : {0.0f, 0.005f})
            for (float decayTime : {0.0f, 0.010894869f, 0.0501f, 0.1f, 0.37f, 0.5f, 0.99999f, 1.0f})
            {
                SCOPED_TRACE (testing::Message()
                              << sampleRate << " Hz, attack " << attackTime << ", decay " << decayTime);
                auto envelope = makeEnvelope (sampleRate, attackTime, decayTime);
                DirectEnvelope direct{sampleRate, attackTime, decayTime};
                int n = 0;
                // Runs up to and including the tick that enters Idle. Comparing the state on each
                // tick pins a wrong segment length to the tick where it first shows.
                do
                {
                    ASSERT_EQ (envelope.tick(), direct.tick()) << "tick " << n;
                    ASSERT_EQ (envelope.getState(), direct.state) << "tick " << n;
                    ++n;
                } while (direct.state != VoiceEnvelope::Idle);
                EXPECT_EQ (envelope.tick(), 0.0f);
            }
}

// Tick 100 lies in the 241-tick attack, so its new decay time only counts later. Tick 9000
// retriggers within the decay. By tick 20000 that second decay has done 10759 of 19200 steps,
// about 0.56; the change to 0.8 s keeps this progress and only shrinks the step. Tick 30000
// retriggers again, and the last decay is still running at the end.
TEST (VoiceEnvelope, TimeChangesAndRetriggersMidSegmentKeepTheValuesExact)
{
    auto envelope = makeEnvelope (48000.0f, 0.005f, 0.5f);
    DirectEnvelope direct{48000.0f, 0.005f, 0.5f};

    for (int n = 0; n < 60000; ++n)
    {
        if (n == 100 || n == 20000)
        {
            envelope.setDecayTime (n == 100 ? 0.2f : 0.8f);
            direct.decayTime = n == 100 ? 0.2f : 0.8f;
        }
        if (n == 9000 || n == 30000)
        {
            envelope.trigger();
            direct.state = VoiceEnvelope::Attack;
            direct.progress = 0.0;
        }
        ASSERT_EQ (envelope.tick(), direct.tick()) << "tick " << n;
    }
}

// Without a trigger the envelope stays in Idle, even with a rate and a decay time set.
TEST (VoiceEnvelope, IdleTickReturnsZeroAndChangesNothing)
{
    VoiceEnvelope envelope;
    envelope.setSampleRate (48000.0f);
    envelope.setDecayTime (0.5f);

    for (int n = 0; n < 10; ++n)
        EXPECT_EQ (envelope.tick(), 0.0f);
    EXPECT_EQ (envelope.getState(), VoiceEnvelope::Idle);
    EXPECT_EQ (envelope.getProgress(), 0.0);
}

TEST (VoiceEnvelope, RetriggerRestartsTheAttackFromItsFirstValue)
{
    struct Case
    {
        float attackTime;
        float firstValue;
    };
    // A 5 ms attack jumps down to about 0.04; a zero attack up to 1.03.
    const Case cases[] = {{0.005f, 0.0443367995f}, {0.0f, 1.02999997f}};

    for (const auto& c : cases)
    {
        auto envelope = makeEnvelope (48000.0f, c.attackTime, 0.5f);
        // 10000 ticks end the attack and go about a fifth into the 48000-tick decay, where the
        // value is near 0.46.
        for (int n = 0; n < 10000; ++n)
            envelope.tick();
        ASSERT_EQ (envelope.getState(), VoiceEnvelope::Decay);

        envelope.trigger();
        EXPECT_EQ (envelope.getState(), VoiceEnvelope::Attack);
        EXPECT_EQ (envelope.tick(), c.firstValue);
    }
}
