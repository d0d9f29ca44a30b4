/*
 * Pins the FM drum voice's arithmetic sample by sample, largely with exact float comparisons.
 * WiredVoice supplies the atomics that the voice reads; a test sets a tuning if it needs one,
 * calls startHit, which latches the parameters into currentValues, and then renders until finished
 * turns true. Step values passed to startHit mark a sequencer hit, whose frequencies are latched
 * at half the hertz unless a tuning overrides them, while a null pointer marks a MIDI hit, which
 * takes the knob values as they are. Expected figures come from formulas, from a separate
 * VoiceEnvelope run alongside, or from stored tables.
 */
#include "engine/FMVoice.h"
#include "engine/LogRange.h"
#include "support/MeasuredPitch.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using Values = std::array<float, DrumVoiceBase::numParameters>;

// Level, Pan, Frequency Start, Frequency End, Ratio, Speed, Wave, Feedback, Release 1, Release 2,
// Algorithm: the parameters' own defaults.
constexpr Values defaults{0.5f, 0.5f, 150.0f, 150.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.1f, 0.0f};

// The parameter values that a processor would wire to its voice, as plain atomics.
struct WiredVoice
{
    // The voice keeps plain pointers into this array, so the array must live as long as the voice
    // does. Declared first, it is destroyed last, and its atomics make the struct impossible to
    // copy, so the pointers cannot end up aimed at another object's values.
    std::array<std::atomic<float>, DrumVoiceBase::numParameters> raw;
    FMVoice voice;

    // The values go in before the pointers are wired and prepare runs, so the voice cannot meet an
    // atomic that has not been set.
    explicit WiredVoice (const Values& values, double sampleRate = 48000.0)
    {
        set (values);
        for (size_t k = 0; k < raw.size(); ++k)
            voice.parameterValues[k] = &raw[k];
        voice.prepare (sampleRate);
    }

    // Turns the knobs under a voice that is already wired. A sounding hit keeps what it latched;
    // the new numbers count from the next startHit.
    void set (const Values& values)
    {
        for (size_t k = 0; k < raw.size(); ++k)
            raw[k] = values[k];
    }
};

// Takes the array by value, so the base set stays unchanged and a test names only what differs.
// The int is the parameter's index in the order listed above: with (defaults, {{2, 20.0f}}) lowers
// only Frequency Start, to 20 Hz. The index is not checked and must be below numParameters.
Values with (Values values, std::initializer_list<std::pair<int, float>> changes)
{
    for (const auto& [k, value] : changes)
        values[static_cast<size_t> (k)] = value;
    return values;
}

struct Rendered
{
    std::vector<float> left, right;
    int length = 0; // samples until finished, or -1 when the limit came first
};

// Renders until the voice finishes or limit samples are out. The sample that sets finished is
// stored too, so a hit ending at n = 99 gives length 100 and 100 entries per side. A voice already
// finished on entry yields empty vectors and length -1, so callers that read back() must start a
// hit first.
Rendered render (FMVoice& voice, int limit)
{
    Rendered rendered;
    rendered.length = -1;
    for (int n = 0; n < limit && !voice.finished; ++n)
    {
        voice.renderNextSample();
        rendered.left.push_back (voice.outL);
        rendered.right.push_back (voice.outR);
        if (voice.finished)
            rendered.length = n + 1;
    }
    return rendered;
}

// Samples until an envelope of these times gives exactly 0.
int envelopeLength (float sampleRate, float attackTime, float decayTime)
{
    VoiceEnvelope envelope;
    envelope.setSampleRate (sampleRate);
    envelope.setAttackTime (attackTime);
    envelope.setDecayTime (decayTime);
    envelope.trigger();
    // The tick that returns 0 is counted as well, hence the start at 1: an envelope whose first
    // tick is already 0 has length 1. This matches render, which counts the sample on which the
    // voice finishes.
    int n = 1;
    while (envelope.tick() != 0.0f)
        ++n;
    return n;
}

// Folds one float into a running FNV-1a hash. The bits are copied instead of converting the value,
// so results that compare equal but are stored differently, such as 0.0 and -0.0, give different
// hashes. The shifts take the low byte first whatever the machine's byte order.
uint64_t fnv (uint64_t hash, float value)
{
    uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    for (int shift = 0; shift < 32; shift += 8)
    {
        hash ^= (bits >> shift) & 0xffu;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
} // namespace

TEST (FMVoice, StepFrequencyEqualsTheLogarithmicRange)
{
    // The per-hit mapping must give exactly what the range object gives, for every knob value.
    for (float knob = 20.0f; knob < 3000.0f; knob = knob * 1.013f + 0.37f)
    {
        // The knob is the low end of the range, so the range is rebuilt for each knob value. It
        // has to stay below the high end of 3000, which is why the loop stops there.
        const auto range = makeLogRange (knob, 3000.0f, logRangeE);
        for (int i = 0; i <= 400; ++i)
        {
            const float x = static_cast<float> (i) / 400.0f;
            ASSERT_EQ (FMVoice::stepFrequency (knob, x), 0.5f * range.convertFrom0to1 (x))
                << "knob " << knob << ", proportion " << x;
        }
    }

    // Spots off the grid and right at the borders: 2999.9998f is the largest float below 3000 and
    // 0.99999994f the largest below 1, where a rounding difference is likely to show.
    for (float knob : {20.0f, 150.0f, 2999.9998f})
    {
        const auto range = makeLogRange (knob, 3000.0f, logRangeE);
        for (float x : {0.1f, 0.33333334f, 0.7f, 0.99999994f, 1.0e-7f})
            EXPECT_EQ (FMVoice::stepFrequency (knob, x), 0.5f * range.convertFrom0to1 (x));
    }

    // Knob values of 3000 Hz and above (the knob reaches 3001) give the knob's value, halved.
    for (float knob : {3000.0f, 3000.5f, 3001.0f})
        for (float x : {0.0f, 0.5f, 1.0f})
            EXPECT_EQ (FMVoice::stepFrequency (knob, x), 0.5f * knob);
}

TEST (FMVoice, HitLatchesStepValuesAndTuning)
{
    struct Case
    {
        const char* name;
        Values raw;
        std::optional<Values> steps;
        double tuning;
        float start, end;
    };
    // An array of zeros is still a sequencer hit, unlike std::nullopt, which becomes a null
    // pointer and so a MIDI hit. With the knob at 150 the zeros latch 75 and the null pointer
    // latches 150.
    const Values noSteps{};
    // Under a tuning the start becomes the tuned pitch and the end keeps its ratio to the start:
    // 440 × 300 / 150 = 880. The end is then held within 20 to 3000, so 440 × 3000 / 20 = 66000
    // becomes 3000, and 440 × 20 / 3000 = 2.9 becomes 20. A tuning of -1 means none.
    const Case cases[] = {
        // A sequencer hit halves both frequencies, so it sounds at the knob.
        {"steps all 0", defaults, noSteps, -1.0, 75.0f, 75.0f},
        // Step value 1 on the start frequency reaches 3000 / 2 whatever the knob (ln 3000 and back in
        // single precision lands 0.00024 below 1500).
        {"start lock 1", defaults, with (noSteps, {{2, 1.0f}}), -1.0, 1499.99976f, 75.0f},
        {"start lock 1, knob 20", with (defaults, {{2, 20.0f}}), with (noSteps, {{2, 1.0f}}), -1.0,
         1499.99976f, 75.0f},
        {"end lock 1.5 clamps", defaults, with (noSteps, {{3, 1.5f}}), -1.0, 75.0f, 1499.99976f},
        {"start lock -1 clamps", defaults, with (noSteps, {{2, -1.0f}}), -1.0, 75.0f, 75.0f},
        {"MIDI hit", with (defaults, {{2, 150.0f}, {3, 300.0f}}), std::nullopt, -1.0, 150.0f, 300.0f},
        {"MIDI tuning", with (defaults, {{2, 150.0f}, {3, 300.0f}}), std::nullopt, 440.0, 440.0f, 880.0f},
        {"tuning clamps the end", with (defaults, {{2, 20.0f}, {3, 3000.0f}}), std::nullopt, 440.0, 440.0f,
         3000.0f},
        {"tuning clamps the end below", with (defaults, {{2, 3000.0f}, {3, 20.0f}}), std::nullopt, 440.0,
         440.0f, 20.0f},
        {"sequencer hit under tuning", with (defaults, {{2, 150.0f}, {3, 300.0f}}), noSteps, 440.0, 440.0f,
         880.0f},
        // Only a finite, positive tuning overrides.
        {"tuning NaN", defaults, std::nullopt, std::numeric_limits<double>::quiet_NaN(), 150.0f, 150.0f},
        {"tuning infinite", defaults, std::nullopt, std::numeric_limits<double>::infinity(), 150.0f, 150.0f},
        {"tuning 0", defaults, std::nullopt, 0.0, 150.0f, 150.0f},
        {"tuning negative", defaults, noSteps, -3.0, 75.0f, 75.0f},
    };

    for (const auto& c : cases)
    {
        WiredVoice wired (c.raw);
        // The tuning is set before the hit, as startHit is what fills currentValues.
        wired.voice.setTuningFrequency (c.tuning);
        wired.voice.startHit (c.steps ? c.steps->data() : nullptr);
        EXPECT_FALSE (wired.voice.finished) << c.name;
        EXPECT_EQ (wired.voice.currentValues[DrumVoiceBase::frequencyStart], c.start) << c.name;
        EXPECT_EQ (wired.voice.currentValues[DrumVoiceBase::frequencyEnd], c.end) << c.name;
    }
}

TEST (FMVoice, OtherStepValuesMoveTowardOne)
{
    const Values raw{0.5f, 0.2f, 150.0f, 150.0f, 0.3f, 0.25f, 0.0f, 0.4f, 0.1f, 0.010894869f, 0.0f};
    const Values steps{0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.25f, 0.5f, 1.0f, 1.0f};
    WiredVoice wired (raw);
    wired.voice.startHit (steps.data());

    // Indices 2 and 3 are left out because the two frequencies follow the logarithmic range
    // instead. The others move from the knob by the step's share of the distance to 1: level 0.5
    // with step 0.5 gives 0.5 × (1 - 0.5) + 0.5 = 0.75.
    for (size_t k : {0u, 1u, 4u, 5u, 6u, 7u, 8u, 9u, 10u})
    {
        // The sum runs in double and is rounded to float once, at the end. Rounding after each
        // operation could differ in the last bit and fail the exact comparison.
        const auto expected = static_cast<float> (static_cast<double> (steps[k]) * (1.0 - raw[k]) + raw[k]);
        EXPECT_EQ (wired.voice.currentValues[k], expected) << "parameter " << k;
    }
    EXPECT_EQ (wired.voice.currentValues[DrumVoiceBase::level], 0.75f);
    EXPECT_EQ (wired.voice.currentValues[DrumVoiceBase::pan], 1.0f);
    EXPECT_EQ (wired.voice.currentValues[DrumVoiceBase::release2], 1.0f);
    EXPECT_EQ (wired.voice.currentValues[DrumVoiceBase::algorithm], 1.0f);
    // Wave 0 with step value 1 becomes wave 7; Mix has no modulation source on the carrier.
    EXPECT_EQ (wired.voice.getCarrier().getWave(), 7);
    EXPECT_EQ (wired.voice.getCarrier().getModulationSource(), nullptr);
}

TEST (FMVoice, HitReadsStepValueHolders)
{
    // Holders are read through their normalised values, whatever kind of pointer holds them.
    std::vector<std::shared_ptr<juce::AudioParameterFloat>> shared;
    // Borrowed pointers: the objects belong to shared, which must stay alive while these are in
    // use.
    std::vector<juce::AudioParameterFloat*> plain;
    const Values steps{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 0.0f};
    for (size_t k = 0; k < steps.size(); ++k)
    {
        shared.push_back (std::make_shared<juce::AudioParameterFloat> (
            juce::ParameterID{"H" + juce::String (k), 1}, "H", 0.0f, 1.0f, steps[k]));
        plain.push_back (shared.back().get());
    }

    // What the holders hold: their values snap to hundredths.
    Values held{};
    // getValue is private in AudioParameterFloat but public in its base class, hence the cast.
    for (size_t k = 0; k < held.size(); ++k)
        held[k] = static_cast<juce::AudioProcessorParameter&> (*shared[k]).getValue();

    WiredVoice fromValues (defaults);
    fromValues.voice.startHit (held.data());
    WiredVoice fromShared (defaults);
    fromShared.voice.startHit (shared.data());
    WiredVoice fromPlain (defaults);
    // A call through the base class must latch the same values as a call on the voice itself.
    DrumVoiceBase& base = fromPlain.voice;
    base.startHit (plain.data());

    EXPECT_EQ (fromShared.voice.currentValues, fromValues.voice.currentValues);
    EXPECT_EQ (fromPlain.voice.currentValues, fromValues.voice.currentValues);

    WiredVoice midi (defaults);
    // The cast picks the overload for shared holders. Null means a MIDI hit there too, so the
    // knobs are latched as they are and 150 Hz stays 150 Hz.
    midi.voice.startHit (static_cast<const std::shared_ptr<juce::AudioParameterFloat>*> (nullptr));
    EXPECT_EQ (midi.voice.currentValues, defaults);
}

TEST (FMVoice, WaveFeedbackAndRatios)
{
    // The expected integers come from truncation. The wave is wave × 7 cut down: 0.14 gives 0.98
    // and so 0, 0.15 gives 1.05 and so 1. For ratio 0.37, 0.37 × 9 = 3.33 gives modulator 3 + 1 =
    // 4, and 0.37 × 90 = 33.3 gives 33, whose remainder by 9 is 6, so the carrier gets 7. NaN and
    // negative inputs count as 0, infinity as 1.
    struct Case
    {
        float wave;
        int waveNumber;
        float ratio;
        int carrierRatio, modulatorRatio;
    };
    // Products are single precision: 0.7 × 90 rounds to 63 (carrier ratio 1 where a double product
    // 62.99999 would give 9).
    const Case cases[] = {
        {0.0f, 0, 0.0f, 1, 1},   {0.14f, 0, 0.05f, 5, 1},
        {0.15f, 1, 0.1f, 1, 1},  {0.5f, 3, 0.37f, 7, 4},
        {0.57f, 3, 0.55f, 5, 5}, {0.86f, 6, 0.7f, 1, 7},
        {0.99f, 6, 0.9f, 1, 9},  {1.0f, 7, 0.99f, 9, 9},
        {0.71f, 4, 1.0f, 1, 10}, {notANumber, 0, notANumber, 1, 1},
        {inf, 7, inf, 1, 10},    {-1.0f, 0, -1.0f, 1, 1},
    };

    for (const auto& c : cases)
    {
        WiredVoice wired (with (defaults, {{6, c.wave}, {4, c.ratio}, {7, 0.625f}}));
        wired.voice.startHit (nullptr);
        const auto& carrier = wired.voice.getCarrier();
        const auto& modulator = wired.voice.getModulator();
        EXPECT_EQ (carrier.getWave(), c.waveNumber) << "wave " << c.wave;
        EXPECT_EQ (modulator.getWave(), c.waveNumber) << "wave " << c.wave;
        EXPECT_EQ (carrier.getRatio(), c.carrierRatio) << "ratio " << c.ratio;
        EXPECT_EQ (modulator.getRatio(), c.modulatorRatio) << "ratio " << c.ratio;
        // 0.625 is exact in binary, so the float parameter equals the double amount without a
        // tolerance.
        EXPECT_EQ (modulator.getAmount(), 0.625);
        // The modulator feeds itself, which is the feedback path. The carrier has the modulator as
        // its source because the default algorithm value, 0, selects FM.
        EXPECT_EQ (modulator.getModulationSource(), &modulator);
        EXPECT_EQ (carrier.getModulationSource(), &modulator);
    }
}

TEST (FMVoice, RenderedPitch)
{
    struct Case
    {
        const char* name;
        Values raw;
        bool sequencer;
        float startStep;
        double tuning;
        double sampleRate;
        double oscillatorFrequency;
    };
    // Mix of two plain sines at ratio 1: the output's sign is the sine's, so its crossings give the
    // pitch, twice the oscillators' frequency.
    const Values mixSine = with (defaults, {{10, 1.0f}, {8, 1.0f}, {9, 1.0f}});
    // A 150 Hz knob gives 75 Hz oscillators on a sequencer hit, heard as 150 Hz. The MIDI hit
    // keeps the oscillators at 150 and is heard at 300.
    const Case cases[] = {
        {"sequencer hit at the knob", mixSine, true, 0.0f, -1.0, 48000.0, 75.0},
        {"sequencer hit, 44.1 kHz", with (mixSine, {{2, 1000.0f}}), true, 0.0f, -1.0, 44100.0, 500.0},
        {"MIDI hit an octave up", mixSine, false, 0.0f, -1.0, 48000.0, 150.0},
        {"MIDI tuning 440", mixSine, false, 0.0f, 440.0, 48000.0, 440.0},
        {"start lock 1", mixSine, true, 1.0f, -1.0, 96000.0, 1499.99976},
    };

    for (const auto& c : cases)
    {
        WiredVoice wired (c.raw, c.sampleRate);
        wired.voice.setTuningFrequency (c.tuning);
        Values steps{};
        steps[DrumVoiceBase::frequencyStart] = c.startStep;
        wired.voice.startHit (c.sequencer ? steps.data() : nullptr);

        const auto rendered = render (wired.voice, static_cast<int> (c.sampleRate));
        EXPECT_EQ (wired.voice.getCarrier().getFrequency(), static_cast<float> (c.oscillatorFrequency))
            << c.name;
        // The render is compared with the quantised pitch, and the check after it limits the
        // quantising itself: for 75 Hz oscillators it may shift the 150 Hz pitch by at most 0.75
        // Hz.
        EXPECT_NEAR (measuredPitch (rendered.left, c.sampleRate),
                     quantisedPitch (c.oscillatorFrequency, c.sampleRate), 0.01)
            << c.name;
        EXPECT_NEAR (quantisedPitch (c.oscillatorFrequency, c.sampleRate), 2.0 * c.oscillatorFrequency,
                     0.01 * c.oscillatorFrequency)
            << c.name;
    }
}

TEST (FMVoice, SpeedZeroKeepsThePitch)
{
    // The end is set to 100 Hz so that any movement of the pitch would show. At Speed 0 both
    // oscillators must stay at the start, 400 Hz.
    WiredVoice wired (with (defaults, {{2, 400.0f}, {3, 100.0f}, {5, 0.0f}}));
    wired.voice.startHit (nullptr);

    for (int n = 0; n < 5000; ++n)
    {
        wired.voice.renderNextSample();
        ASSERT_EQ (wired.voice.getCarrier().getFrequency(), 400.0f) << n;
        ASSERT_EQ (wired.voice.getModulator().getFrequency(), 400.0f) << n;
    }
    // Not advanced at all.
    EXPECT_EQ (wired.voice.getPitchEnvelope().getState(), VoiceEnvelope::Attack);
    EXPECT_EQ (wired.voice.getPitchEnvelope().getProgress(), 0.0);
}

TEST (FMVoice, SpeedOneJumpsToTheEndWithinThreeSamples)
{
    WiredVoice wired (with (defaults, {{2, 400.0f}, {3, 100.0f}, {5, 1.0f}}));
    wired.voice.startHit (nullptr);

    // 1.03 × 300 + 100, then -0.03125 × 300 + 100, then the end frequency.
    const float expected[] = {409.0f, 90.625f, 100.0f, 100.0f, 100.0f};
    // The sweep may leave the span between its two frequencies: 409 lies above the start of 400,
    // and 90.625 below the end of 100. Code that uses the swept frequency cannot assume it stays
    // between them.
    for (float frequency : expected)
    {
        wired.voice.renderNextSample();
        EXPECT_EQ (wired.voice.getCarrier().getFrequency(), frequency);
    }
}

TEST (FMVoice, PitchSweepsFromStartToEnd)
{
    WiredVoice wired (with (defaults, {{2, 1000.0f}, {3, 50.0f}, {5, 0.5f}}));
    wired.voice.startHit (nullptr);

    // A separate envelope serves as the model and is ticked once per rendered sample. Its decay
    // time of 0.5 lasts about one second, 48000 samples here, so the 48100 rounds also cover the
    // stretch where the pitch rests on the end frequency.
    VoiceEnvelope sweep;
    sweep.setSampleRate (48000.0f);
    sweep.setDecayTime (0.5f);
    sweep.trigger();
    for (int n = 0; n < 48100; ++n)
    {
        wired.voice.renderNextSample();
        ASSERT_EQ (wired.voice.getCarrier().getFrequency(), sweep.tick() * (1000.0f - 50.0f) + 50.0f) << n;
    }
    // Over 2 × (1 − Speed) seconds.
    EXPECT_EQ (wired.voice.getCarrier().getFrequency(), 50.0f);
}

TEST (FMVoice, FinishesExactlyWhenItsEnvelopesReachZero)
{
    struct Case
    {
        float algorithm, release1, release2;
    };
    // Long and short releases are tried both ways round for each algorithm, so following the wrong
    // envelope changes the length. With releases 0.5 / 0.05 the short one decides under algorithm
    // 0 and the long one under algorithm 1.
    const Case cases[] = {{0.0f, 0.5f, 0.05f}, {0.0f, 0.05f, 0.5f}, {1.0f, 0.5f, 0.05f},
                          {1.0f, 0.05f, 0.5f}, {1.0f, 0.0f, 0.0f},  {0.0f, 0.0f, 0.0f}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message()
                      << "algorithm " << c.algorithm << ", releases " << c.release1 << " / " << c.release2);
        WiredVoice wired (with (defaults, {{10, c.algorithm}, {8, c.release1}, {9, c.release2}, {7, 1.0f}}));
        wired.voice.startHit (nullptr);
        // The limit has to exceed the longest hit, about 48000 samples for a release of 0.5, or
        // length would be -1.
        const auto rendered = render (wired.voice, 200000);

        // FM ends with the level envelope; Mix with the later of both.
        const int level = envelopeLength (48000.0f, 0.005f, c.release2);
        // This envelope has no attack, while the level envelope rises for 0.005 seconds, the same
        // times that prepare gives the voice.
        const int share = envelopeLength (48000.0f, 0.0f, c.release1);
        EXPECT_EQ (rendered.length, c.algorithm < 0.5f ? level : std::max (level, share));

        // The last sample's envelope value is 0, so a finished voice's outputs are exactly 0.
        EXPECT_EQ (rendered.left.back(), 0.0f);
        EXPECT_EQ (rendered.right.back(), 0.0f);
        EXPECT_TRUE (wired.voice.finished);
    }
}

TEST (FMVoice, LevelAndLinearPan)
{

    // Level 1, centred pan as the reference: each side gets a quarter of the voice's output.
    WiredVoice reference (with (defaults, {{0, 1.0f}, {1, 0.5f}, {7, 0.5f}}));
    reference.voice.startHit (nullptr);
    const auto centred = render (reference.voice, 3000);

    // Pan 0 puts the whole output on the left and pan 1 on the right. At 0.25 the left side gets
    // 0.75 of it and the right 0.25, so the two gains add up to 1.
    for (float pan : {0.0f, 0.5f, 1.0f, 0.25f})
    {
        WiredVoice wired (with (defaults, {{0, 1.0f}, {1, pan}, {7, 0.5f}}));
        wired.voice.startHit (nullptr);
        const auto rendered = render (wired.voice, 3000);

        for (size_t n = 0; n < rendered.left.size(); ++n)
        {
            // The centred side holds out × 0.25, so out × 0.5 is twice it, exactly.
            const float scaled = 2.0f * centred.left[n];
            ASSERT_EQ (rendered.left[n], (1.0f - pan) * scaled) << "pan " << pan << ", sample " << n;
            ASSERT_EQ (rendered.right[n], pan * scaled) << "pan " << pan << ", sample " << n;
        }
    }

    // Level scales the output: half the level gives exactly half the output.
    WiredVoice half (with (defaults, {{0, 0.5f}, {1, 0.5f}, {7, 0.5f}}));
    half.voice.startHit (nullptr);
    const auto halved = render (half.voice, 3000);
    for (size_t n = 0; n < halved.left.size(); ++n)
        ASSERT_EQ (halved.left[n], 0.5f * centred.left[n]) << n;
}

TEST (FMVoice, ReadsItsParametersOnlyWhenAHitStarts)
{
    const Values first = with (defaults, {{7, 0.8f}, {4, 0.3f}, {5, 0.4f}, {3, 900.0f}});
    const Values second = with (defaults, {{0, 1.0f}, {1, 0.0f}, {6, 0.9f}, {10, 1.0f}, {8, 0.01f}});

    WiredVoice steady (first);
    WiredVoice turned (first);
    steady.voice.startHit (nullptr);
    turned.voice.startHit (nullptr);
    // The knobs move after both hits have started. If rendering read them, the new level, pan or
    // wave would drive the two outputs apart.
    turned.set (second);

    for (int n = 0; n < 4000; ++n)
    {
        steady.voice.renderNextSample();
        turned.voice.renderNextSample();
        ASSERT_EQ (turned.voice.outL, steady.voice.outL) << n;
        ASSERT_EQ (turned.voice.outR, steady.voice.outR) << n;
    }

    // The next hit takes the new values.
    turned.voice.startHit (nullptr);
    // Without step values nothing shifts the knobs, so the latched set equals them exactly.
    EXPECT_EQ (turned.voice.currentValues, second);
}

TEST (FMVoice, NewHitRestartsASoundingVoice)
{
    const Values values = with (defaults, {{7, 0.9f}, {5, 0.3f}, {3, 40.0f}, {6, 0.4f}});
    WiredVoice restarted (values);
    restarted.voice.startHit (nullptr);
    // Leaves the voice in the middle of its sound; the samples themselves are not needed.
    // Oscillator phase, feedback memory or envelope progress that survived the restart would show
    // as a difference from the fresh voice below.
    render (restarted.voice, 2000);
    restarted.voice.startHit (nullptr);

    WiredVoice fresh (values);
    fresh.voice.startHit (nullptr);

    const auto a = render (restarted.voice, 100000);
    const auto b = render (fresh.voice, 100000);
    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
    EXPECT_EQ (a.length, b.length);
}

TEST (FMVoice, GoldenHits)
{
    // From tests/reference/voice_reference.py, an independent model of the voice arithmetic: the
    // latched values, the first samples, the length and a hash over every sample's bits.
    struct Case
    {
        const char* name;
        double sampleRate;
        Values raw;
        std::optional<Values> steps;
        double tuning;
        Values latched;
        int carrierRatio, modulatorRatio, wave;
        int length;
        uint64_t hash;
        std::vector<std::pair<float, float>> first;
    };
    // Some latched values can be followed by hand. Step 0.5 on a 180 Hz start gives the geometric
    // mean of 180 and 3000, 734.8, halved to 367.4. Step 0.2 on level 0.8 gives 0.8 + 0.2 × 0.2 =
    // 0.84. In the second case the end becomes 220 × 300 / 150 = 440.
    const Case cases[] = {
        {"FM sequencer hit",
         48000.0,
         {0.8f, 0.3f, 180.0f, 60.0f, 0.37f, 0.6f, 0.3f, 0.7f, 0.05f, 0.2f, 0.0f},
         Values{0.2f, 0.0f, 0.5f, 0.25f, 0.0f, 0.1f, 0.0f, 0.3f, 0.0f, 0.4f, 0.0f},
         -1.0,
         {0.840000033f, 0.300000012f, 367.423431f, 79.7744446f, 0.370000005f, 0.640000045f, 0.300000012f,
          0.790000021f, 0.0500000007f, 0.519999981f, 0.0f},
         7,
         4,
         2,
         50162,
         0xb36aee5173970edeull,
         {{0.00728366757f, 0.00312157208f},
          {0.00652269274f, 0.00279543991f},
          {0.0180245154f, 0.00772479316f},
          {0.0251409058f, 0.0107746739f},
          {0.0267135277f, 0.0114486553f},
          {0.0181727018f, 0.00778830098f},
          {0.00905193575f, 0.00387940113f},
          {0.0141041018f, 0.00604461553f},
          {0.0379317664f, 0.0162564721f},
          {0.0483315997f, 0.0207135435f},
          {0.04519099f, 0.0193675682f},
          {0.0395425707f, 0.0169468168f}}},
        {"Mix MIDI hit with tuning",
         44100.0,
         {1.0f, 0.5f, 150.0f, 300.0f, 0.55f, 0.2f, 0.6f, 1.0f, 0.3f, 0.1f, 1.0f},
         std::nullopt,
         220.0,
         {1.0f, 0.5f, 220.0f, 440.0f, 0.550000012f, 0.200000003f, 0.600000024f, 1.0f, 0.300000012f,
          0.100000001f, 1.0f},
         5,
         5,
         4,
         26463,
         0xa93ecec048f16eb5ull,
         {{0.154226139f, 0.154226139f},
          {0.0144921355f, 0.0144921355f},
          {0.246815875f, 0.246815875f},
          {0.244706601f, 0.244706601f},
          {0.107974611f, 0.107974611f},
          {-0.0193315521f, -0.0193315521f},
          {-0.268617392f, -0.268617392f},
          {-0.212816402f, -0.212816402f},
          {-0.019502392f, -0.019502392f},
          {0.0f, 0.0f}}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        WiredVoice wired (c.raw, c.sampleRate);
        wired.voice.setTuningFrequency (c.tuning);
        wired.voice.startHit (c.steps ? c.steps->data() : nullptr);

        EXPECT_EQ (wired.voice.currentValues, c.latched);
        EXPECT_EQ (wired.voice.getCarrier().getRatio(), c.carrierRatio);
        EXPECT_EQ (wired.voice.getModulator().getRatio(), c.modulatorRatio);
        EXPECT_EQ (wired.voice.getCarrier().getWave(), c.wave);

        const auto rendered = render (wired.voice, 1000000);
        // A release lasts about twice its value in seconds. In the first case 0.52 makes 1.04 ×
        // 48000 = 49920 samples, and the 0.005 second attack adds 240, close to 50162. In the Mix
        // case release 1 ends later: 0.6 × 44100 = 26460, close to 26463.
        EXPECT_EQ (rendered.length, c.length);
        // Compares as many samples as the case lists, which shows where a difference begins; the
        // hash alone would only tell that there is one.
        for (size_t n = 0; n < c.first.size(); ++n)
        {
            EXPECT_EQ (rendered.left[n], c.first[n].first) << "sample " << n;
            EXPECT_EQ (rendered.right[n], c.first[n].second) << "sample " << n;
        }

        // Left goes in before right for each sample, so swapped channels are noticed when they
        // differ. A single changed bit beyond the listed samples also changes the result.
        uint64_t hash = 0xcbf29ce484222325ull;
        for (size_t n = 0; n < rendered.left.size(); ++n)
            hash = fnv (fnv (hash, rendered.left[n]), rendered.right[n]);
        EXPECT_EQ (hash, c.hash);
    }
}

TEST (FMVoice, PrepareSetsUpWithoutStartingAHit)
{
    FMVoice voice;
    // A voice counts as finished before its first hit, so a loop like the one in render asks it
    // for no samples.
    EXPECT_TRUE (voice.finished);
    EXPECT_EQ (voice.getTuningFrequency(), -1.0);
    EXPECT_EQ (voice.outL, 0.0f);
    EXPECT_EQ (voice.outR, 0.0f);

    voice.prepare (44100.0);
    EXPECT_TRUE (voice.finished);
    EXPECT_EQ (voice.getSampleRate(), 44100.0);
    EXPECT_EQ (voice.getCarrier().getSampleRate(), 44100u);
    EXPECT_EQ (voice.getCarrier().getModulationSource(), &voice.getModulator());
    EXPECT_EQ (voice.getModulator().getModulationSource(), &voice.getModulator());
    // The three envelopes share the voice's rate and initial decay time; the attack times checked
    // below set them apart.
    for (const auto* envelope : {&voice.getAmpEnvelope(), &voice.getFmEnvelope(), &voice.getPitchEnvelope()})
    {
        EXPECT_EQ (envelope->getState(), VoiceEnvelope::Attack);
        EXPECT_EQ (envelope->getSampleRate(), 44100.0f);
        EXPECT_EQ (envelope->getDecayTime(), 0.5f);
    }
    EXPECT_EQ (voice.getAmpEnvelope().getAttackTime(), 0.005f);
    EXPECT_EQ (voice.getFmEnvelope().getAttackTime(), 0.0f);
    EXPECT_EQ (voice.getPitchEnvelope().getAttackTime(), 0.0f);

    // A voice whose parameters were never wired reads them as 0 rather than crashing.
    voice.startHit (nullptr);
    // The release reads as 0 too, so little more than the attack remains, about 0.005 × 44100 =
    // 220 samples, and the hit ends well within the limit.
    const auto rendered = render (voice, 1000);
    EXPECT_TRUE (voice.finished);
    EXPECT_EQ (rendered.left.back(), 0.0f);
}

TEST (FMVoice, TuningFromANoteNumber)
{
    FMVoice voice;
    // Single precision throughout: 8.1758f × powf (2, 69 / 12) lands on 440 itself.
    voice.setTuningFromNote (69);
    // 69 / 12 is 5.75, and 2 to that power is about 53.817, which times 8.1758 makes 440.
    EXPECT_EQ (voice.getTuningFrequency(), static_cast<double> (8.1758f * std::pow (2.0f, 5.75f)));
    EXPECT_NEAR (voice.getTuningFrequency(), 440.0, 1.0e-4);
    voice.setTuningFromNote (0);
    // Note 0 gives the base frequency itself, since 2 to the power 0 is 1. Note 81 lies 12 notes
    // above 69, one octave, and so doubles 440 to 880.
    EXPECT_EQ (voice.getTuningFrequency(), static_cast<double> (8.1758f));
    voice.setTuningFromNote (81);
    EXPECT_NEAR (voice.getTuningFrequency(), 880.0, 1.0e-3);
    // Clearing brings back -1, the value a voice has before a tuning is set, and the knobs decide
    // the pitch again.
    voice.clearTuningFrequency();
    EXPECT_EQ (voice.getTuningFrequency(), -1.0);
}
