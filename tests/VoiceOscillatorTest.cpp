/*
 * Ticks VoiceOscillators and compares phase and output with exact integers. A tick adds a whole
 * step to a 16-bit phase, and the index derived from it, shifted by the modulation source's
 * output, is read from a wavetable with interpolation. The source may be absent, another
 * oscillator or the oscillator itself, and ticking a carrier also ticks its modulator. Settings
 * have to follow init, since init puts them back to their start values.
 */
#include "engine/VoiceOscillator.h"
#include "engine/Wavetables.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

// Golden sequences: table values s (output = s / 32768) from tests/reference/voice_reference.py,
// an independent model of the same arithmetic.

namespace
{
// An output is a table value divided by 32768, a power of two, so multiplying by it gives the
// integer back exactly and the cast loses nothing. Each value is read after a tick, so the list
// starts with the first tick's output, not the 0 left by init.
std::vector<int> tableValues (VoiceOscillator& oscillator, int count)
{
    std::vector<int> values;
    for (int n = 0; n < count; ++n)
    {
        oscillator.tick();
        values.push_back (static_cast<int> (oscillator.getOutput() * 32768.0f));
    }
    return values;
}
} // namespace

TEST (VoiceOscillator, InitResetsToTheStartValues)
{
    VoiceOscillator source;
    VoiceOscillator oscillator;
    // Values other than the start values, so that the checks after init can tell a reset from a
    // setting that was left alone.
    oscillator.setFrequency (1000.0f);
    oscillator.setWave (5);
    oscillator.setRatio (4);
    oscillator.setAmount (0.9);
    oscillator.tick();

    oscillator.init (44100.9, &source);

    EXPECT_EQ (oscillator.getSampleRate(), 44100u);
    EXPECT_EQ (oscillator.getModulationSource(), &source);
    EXPECT_EQ (oscillator.getPhase(), 0);
    EXPECT_EQ (oscillator.getFrequency(), 200.0f);
    EXPECT_EQ (oscillator.getOutput(), 0.0f);
    EXPECT_EQ (oscillator.getWave(), 0);
    EXPECT_EQ (oscillator.getRatio(), 1);
    EXPECT_EQ (oscillator.getAmount(), 0.5);
}

// The step is frequency * 65536 / sampleRate cut to an integer: 100 * 65536 / 44100 = 148.6 gives
// 148. An accumulated fraction would show at the second tick, as 297 instead of 296. At 273 a tick
// the phase also wraps within the 300 ticks: 81900 - 65536 = 16364.
TEST (VoiceOscillator, IncrementIsTheTruncatedPhaseStep)
{
    struct Case
    {
        double sampleRate;
        float frequency;
        int increment;
    };
    const Case cases[] = {
        {44100.0, 100.0f, 148}, // 148.6...
        {48000.0, 200.0f, 273}, // 273.06...
        {96000.0, 200.0f, 136}, // 136.53...
        {48000.0, 75.0f, 102},  // 102.39...
    };

    for (const auto& c : cases)
    {
        VoiceOscillator oscillator;
        oscillator.init (c.sampleRate, nullptr);
        oscillator.setFrequency (c.frequency);

        // The fraction is dropped on every sample rather than accumulated.
        for (int n = 1; n <= 300; ++n)
        {
            oscillator.tick();
            ASSERT_EQ (oscillator.getPhase(), (n * c.increment) % 65536) << c.sampleRate << " Hz, tick " << n;
        }
    }
}

TEST (VoiceOscillator, GoldenSequenceWithoutModulation)
{
    VoiceOscillator oscillator;
    oscillator.init (48000.0, nullptr);
    oscillator.setFrequency (200.0f);
    oscillator.setWave (7);
    oscillator.setRatio (3);

    // The phase step is 273 and the values fit an index of 2 * ratio * phase, so the first index
    // is 6 * 273 = 1638: entry 25, fraction 38. Entry 25 is 36 * 25 - 18397 = -17497, and adding
    // 38 * 36 >> 6 = 21 gives -17476.
    const std::vector<int> expected{-17476, -16555, -15633, -14712, -13791,
                                    -12869, -11948, -11026, -10105, -9184};
    EXPECT_EQ (tableValues (oscillator, 10), expected);
}

TEST (VoiceOscillator, GoldenSequenceWithFeedback)
{
    VoiceOscillator oscillator;
    oscillator.init (44100.0, nullptr);
    oscillator.setModulationSource (&oscillator);
    oscillator.setFrequency (440.0f);
    oscillator.setAmount (0.800000011920929); // 0.8 as a float value, as the voice passes it

    // The first value, 4191, is the plain sine at index 2 * 653 = 1306, because the output fed
    // back is still 0. Feedback shows from the second value on.
    const std::vector<int> expected{4191, 25591, -30074, 26983, -32716, 29528, -25134, -9400, -10054, -9274};
    EXPECT_EQ (tableValues (oscillator, 10), expected);
}

TEST (VoiceOscillator, GoldenSequenceWithAnotherOscillatorAdvancedFirst)
{
    VoiceOscillator modulator;
    VoiceOscillator carrier;
    modulator.init (96000.0, nullptr);
    modulator.setModulationSource (&modulator);
    carrier.init (96000.0, &modulator);
    for (auto* oscillator : {&modulator, &carrier})
        oscillator->setFrequency (1234.5f);
    modulator.setWave (2);
    modulator.setRatio (5);
    modulator.setAmount (static_cast<double> (0.3f));
    carrier.setRatio (2);
    carrier.setAmount (0.6);

    // The first carrier value already contains the modulator's new output. With that output still
    // at 0, index 2 * 2 * 842 = 3368 would read about 10490, not -15570.
    const std::vector<int> expectedCarrier{-15570, 31591, -25636, 21423, 24383,
                                           22245,  -9769, 3117,   1463,  16471};
    const std::vector<int> expectedModulator{23739, 5174,  13335, 24778, 23925,
                                             1977,  16155, 29307, 14858, 15550};
    std::vector<int> carrierValues;
    std::vector<int> modulatorValues;

    for (int n = 1; n <= 10; ++n)
    {
        carrier.tick();
        // The carrier's tick advanced the modulator exactly once.
        ASSERT_EQ (modulator.getPhase(), (n * 842) % 65536);
        carrierValues.push_back (static_cast<int> (carrier.getOutput() * 32768.0f));
        modulatorValues.push_back (static_cast<int> (modulator.getOutput() * 32768.0f));
    }

    EXPECT_EQ (carrierValues, expectedCarrier);
    EXPECT_EQ (modulatorValues, expectedModulator);
}

TEST (VoiceOscillator, ZeroDepthOrZeroOutputLeavesTheIndexUnmodulated)
{
    VoiceOscillator plain;
    plain.init (48000.0, nullptr);

    VoiceOscillator feedback;
    feedback.init (48000.0, nullptr);
    feedback.setModulationSource (&feedback);
    feedback.setAmount (0.0);

    // Full feedback, but every hit resets the output to 0, so its first tick is plain.
    VoiceOscillator fullFeedback;
    fullFeedback.init (48000.0, nullptr);
    fullFeedback.setModulationSource (&fullFeedback);
    fullFeedback.setAmount (1.0);

    VoiceOscillator modulator;
    modulator.init (48000.0, &modulator);
    modulator.setAmount (1.0);
    VoiceOscillator carrier;
    carrier.init (48000.0, &modulator);
    carrier.setAmount (0.0);

    // Equal frequency and ratio, set after the init calls, leave modulation as the only possible
    // cause of a difference from plain.
    for (auto* oscillator : {&plain, &feedback, &fullFeedback, &modulator, &carrier})
    {
        oscillator->setFrequency (310.0f);
        oscillator->setRatio (3);
    }

    for (int n = 0; n < 500; ++n)
    {
        plain.tick();
        feedback.tick();
        fullFeedback.tick();
        // Also ticks the modulator, which runs with full feedback; an amount of 0 must keep its
        // output out of the carrier's index.
        carrier.tick();
        if (n == 0)
        {
            EXPECT_EQ (fullFeedback.getOutput(), plain.getOutput());
        }
        ASSERT_EQ (feedback.getOutput(), plain.getOutput()) << n;
        ASSERT_EQ (carrier.getOutput(), plain.getOutput()) << n;
    }
    // Shows that modulation does change the output at a depth above 0; otherwise the equalities
    // above would prove little.
    EXPECT_NE (fullFeedback.getOutput(), plain.getOutput());
}

// A zero step holds the phase at 0, and entry 0 of the square is -32768, which is exactly -1 as
// output.
TEST (VoiceOscillator, SquareAtFrequencyZeroStaysAtMinusOne)
{
    VoiceOscillator oscillator;
    oscillator.init (48000.0, nullptr);
    oscillator.setWave (6);
    oscillator.setFrequency (0.0f);

    for (int n = 0; n < 100; ++n)
    {
        oscillator.tick();
        ASSERT_EQ (oscillator.getOutput(), -1.0f);
        ASSERT_EQ (oscillator.getPhase(), 0);
    }
}

TEST (VoiceOscillator, InterpolatesWithSixBitsAndAFlooringShift)
{
    struct Case
    {
        int wave;
        uint32_t index;
        int value;
    };
    const Case cases[] = {
        {6, 511 * 64 + 63, 31743}, // -32768 + floor (63 * 65535 / 64)
        {6, 511 * 64, -32768},     // f = 0 reads the entry itself
        {0, 64, 301},              // entry 1
        {0, 32, 200},              // 100 + (32 * 201 >> 6) = 100 + 100
        {7, 1023 * 64 + 32, 9180}, // 18361 + floor (32 * -18361 / 64) = 18361 - 9181
        {7, 1023 * 64 + 63, 286},  // falls back toward the 0 guard
        {0, 1023 * 64 + 63, -100}, // the guard repeats -100, no wrap toward 100
        {7, 511 * 64 + 1, -1},     // -1 + floor (1 * 1 / 64) = -1
        {2, 65536 + 64, 301},      // only the low 16 bits count
    };

    for (const auto& c : cases)
        EXPECT_EQ (VoiceOscillator::readWave (Wavetables::getWave (c.wave), c.index), c.value)
            << "wave " << c.wave << " index " << c.index;
}

TEST (VoiceOscillator, AbsurdInputsStayDefined)
{
    // A huge or non-finite frequency or a wave number past the tables must not read out of bounds or
    // convert out of range.
    VoiceOscillator oscillator;
    oscillator.init (48000.0, &oscillator);
    oscillator.setWave (200);
    oscillator.setRatio (65535);
    oscillator.setAmount (1.0);

    // The same oscillator takes the frequencies in turn, so a phase spoiled by one would carry
    // into the next.
    for (float frequency : {1.0e30f, -1.0e30f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), -5000.0f})
    {
        oscillator.setFrequency (frequency);
        oscillator.tick();
        // Table values run from -32768 to 32767, so 1 itself is out of reach. A NaN output would
        // fail both comparisons.
        EXPECT_GE (oscillator.getOutput(), -1.0f);
        EXPECT_LT (oscillator.getOutput(), 1.0f);
    }

    VoiceOscillator unprepared;
    // At rate 0 the phase step would be a division by zero; the phase has to stay at 0 instead.
    unprepared.init (0.0, nullptr);
    unprepared.tick();
    EXPECT_EQ (unprepared.getPhase(), 0);
}
