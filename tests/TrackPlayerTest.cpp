#include "engine/TrackPlayer.h"
#include "engine/ConstantTables.h"
#include "engine/DrumVoiceBase.h"
#include "engine/HolderStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Records when it is hit and with which step values; it never finishes, so it renders every sample.
class RecordingVoice : public DrumVoiceBase
{
public:
    RecordingVoice() { finished = false; }

    void prepare (double) override {}

    using DrumVoiceBase::startHit;

    void startHit (const float* stepValues) override
    {
        hits.push_back (*currentSample);
        firstValues.push_back (stepValues != nullptr ? stepValues[0] : -1.0f);
    }

    void renderNextSample() override { ++renders; }

    const int* currentSample = nullptr;
    std::vector<int> hits;
    std::vector<float> firstValues;
    int renders = 0;
};

// One track with its parameters, its step tables and a position for every sample.
struct Rig
{
    explicit Rig (double bpm = 120.0, double sampleRate = 48000.0, int numSamples = 96000,
                  double startPpq = 0.0)
    {
        values.reserve (176);
        times.reserve (16);
        skips.reserve (16);

        for (int i = 0; i < 176; ++i)
            values.append ("v", PatternValueHolder::Kind::stepValue);

        for (int i = 0; i < 16; ++i)
        {
            times.append ("t", PatternValueHolder::Kind::stepValue);
            skips.append ("s", PatternValueHolder::Kind::stepValue);
        }

        timing.secondsPerSample = 1.0 / sampleRate;
        timing.ppqPerSample.resize (static_cast<size_t> (numSamples));

        for (int i = 0; i < numSamples; ++i)
            timing.ppqPerSample[static_cast<size_t> (i)] =
                startPpq + i * (bpm / 60.0 * timing.secondsPerSample);

        timing.positionKnown = true;
        timing.transportRunning = true;

        player.maskValue = &mask;
        player.lengthValue = &length;
        player.speedValue = &speed;
        player.toggleValue = &toggle;
        player.soloValue = &solo;
        player.setRandom (&random);
        voice.currentSample = &sample;
        player.setVoice (&voice, &timing);
        player.setStepTables (values.data(), times.data(), skips.data());
    }

    void run()
    {
        for (sample = 0; sample < static_cast<int> (timing.ppqPerSample.size()); ++sample)
            player.processSample (sample);
    }

    std::atomic<float> mask{0.0f}, length{16.0f}, speed{7.0f}, toggle{1.0f}, solo{0.0f};
    HolderStore values, times, skips;
    BlockTiming timing;
    juce::Random random{1234};
    RecordingVoice voice;
    TrackPlayer player;
    int sample = 0;
};

// The step logic written out with the library's fmod: the step of a position and whether it lies in
// its step's trigger window, for given speed, length and Time values.
struct ReferenceStep
{
    ReferenceStep (double ppq, int speed, int length, float time)
    {
        const float stepLength = 4.0f / static_cast<float> (SpeedDivisions[static_cast<size_t> (speed - 1)]);
        step = static_cast<int> (
            std::fmod (ppq / static_cast<double> (stepLength), static_cast<double> (length)));
        const auto offset = static_cast<float> (static_cast<double> (time * stepLength) * 0.99);
        const double phase = std::fmod (ppq, static_cast<double> (stepLength));
        inWindow = phase >= offset && phase <= static_cast<double> (offset) + TrackPlayer::triggerWindow;
    }

    int step = 0;
    bool inWindow = false;
};

struct TriggerCase
{
    const char* what;
    float speed, length, mask;
    float time; // on every step
    int numSamples;
    std::vector<int> hits;
};
} // namespace

TEST (TrackPlayer, StartsIdleAndDoesNothingUntilConnected)
{
    TrackPlayer player;
    EXPECT_EQ (player.gain, 1.0f);
    EXPECT_EQ (player.currentStep.load(), -1);
    EXPECT_FALSE (player.fired);
    EXPECT_EQ (player.stepLocks.load(), nullptr);

    player.processSample (0); // nothing to play: returns at once

    Rig rig;
    rig.player.setStepTables (nullptr, nullptr, nullptr);
    rig.run();
    EXPECT_EQ (rig.voice.renders, 0);
}

// At 120 bpm and 48 kHz one sample is 1/24000 of a quarter note. A step fires on the first sample
// whose phase lies in [offset, offset + 0.001], the offset being Time x step length x 0.99 with the
// step length in single precision.
TEST (TrackPlayer, StepsFireAtTheirTriggerPoints)
{
    const TriggerCase cases[] = {
        {"x4, steps 1 and 3", 7, 16, 0b101, 0.0f, 24000, {0, 12000}},
        {"x4, every step of length 4", 7, 4, 0xffff, 0.0f, 36000, {0, 6000, 12000, 18000, 24000, 30000}},
        // 0.5 x 0.25 x 0.99 = 0.12375 rounds up in single precision, past sample 2970's phase.
        {"delay 0.5", 7, 16, 0b1, 0.5f, 6000, {2971}},
        // Likewise 0.25 x 0.99 = 0.2475 becomes 0.24750000238.
        {"delay 1", 7, 16, 0b11, 1.0f, 12000, {5941, 11941}},
        {"length 1 fires step 1 once per step", 7, 1, 0b1, 0.0f, 24000, {0, 6000, 12000, 18000}},
        {"length 16, step 16", 7, 16, 0x8000, 0.0f, 96000, {90000}},
        {"mask bits beyond the length are never reached", 7, 4, 0xfff0, 0.0f, 96000, {}},
        {"/2: steps of two quarter notes", 1, 16, 0b11, 0.0f, 96000, {0, 48000}},
        // 1/12 is 0.083333336 in single precision: step 2 starts just after sample 2000.
        {"x12: steps of a twelfth", 10, 16, 0b110, 0.0f, 6000, {2001, 4001}},
    };

    for (const auto& c : cases)
    {
        Rig rig (120.0, 48000.0, c.numSamples);
        rig.speed = c.speed;
        rig.length = c.length;
        rig.mask = c.mask;

        for (auto& t : rig.times)
            t.setValue (c.time);

        rig.run();
        EXPECT_EQ (rig.voice.hits, c.hits) << c.what;
    }
}

// Two steps, the first with Time t and the second with Time 0, for two quarter notes: every step
// fires once, in its own step, on the first sample of its trigger window. At x12 a Time above about
// 0.99 makes the first step's window run past the step's end into the second step's window.
TEST (TrackPlayer, EveryStepFiresOncePerPassAtAnyTime)
{
    struct Case
    {
        float speed, time;
    };

    for (const auto& c : {Case{9, 0.0f}, Case{9, 0.5f}, Case{9, 0.99f}, Case{9, 1.0f}, Case{10, 0.0f},
                          Case{10, 0.5f}, Case{10, 0.99f}, Case{10, 1.0f}})
    {
        const auto what = "x" + juce::String (c.speed == 9 ? 8 : 12) + ", Time " + juce::String (c.time);
        Rig rig (120.0, 48000.0, 48000);
        rig.speed = c.speed;
        rig.length = 2.0f;
        rig.mask = 0b11;
        rig.times[0].setValue (c.time);
        rig.values[0].setValue (0.25f);  // step 1, Level
        rig.values[11].setValue (0.75f); // step 2, Level
        rig.run();

        // A hit on the first sample of each run of samples that lie in one step's window.
        std::vector<int> expectedHits;
        std::vector<float> expectedSteps;
        int previousWindowStep = -1;

        for (int i = 0; i < 48000; ++i)
        {
            const double ppq = rig.timing.ppqPerSample[static_cast<size_t> (i)];
            const int step = ReferenceStep (ppq, static_cast<int> (c.speed), 2, 0.0f).step;
            const ReferenceStep reference (ppq, static_cast<int> (c.speed), 2, step == 0 ? c.time : 0.0f);
            const int windowStep = reference.inWindow ? step : -1;

            if (windowStep >= 0 && windowStep != previousWindowStep)
            {
                expectedHits.push_back (i);
                expectedSteps.push_back (step == 0 ? 0.25f : 0.75f);
            }

            previousWindowStep = windowStep;
        }

        const size_t stepsInTwoQuarterNotes = c.speed == 9 ? 16 : 24;
        EXPECT_EQ (expectedHits.size(), stepsInTwoQuarterNotes) << what;
        EXPECT_EQ (rig.voice.hits, expectedHits) << what;
        EXPECT_EQ (rig.voice.firstValues, expectedSteps) << what;
    }
}

// A host loop whose end lies in a trigger window jumps back into another step's window: that step
// fires as well. A change of speed within a window leaves it handled, so one moment is not hit
// twice (EverySampleFollowsTheCurrentSettings changes the length within windows, too).
TEST (TrackPlayer, AJumpIntoAnotherStepsWindowFiresThatStep)
{
    Rig rig (120.0, 48000.0, 40);
    rig.mask = 0xffff;

    for (int i = 0; i < 40; ++i)
        rig.timing.ppqPerSample[static_cast<size_t> (i)] = i < 10 ? 1.0 + i / 24000.0 : (i - 10) / 24000.0;

    rig.run();
    EXPECT_EQ (rig.voice.hits, (std::vector<int>{0, 10}));
    EXPECT_EQ (rig.player.currentStep.load(), 0);

    // x4 step 5 and x8 step 9 start together, at 1 quarter note.
    Rig switching (120.0, 48000.0, 40, 1.0);
    switching.mask = 0xffff;

    for (switching.sample = 0; switching.sample < 40; ++switching.sample)
    {
        switching.speed = switching.sample < 10 ? 7.0f : 9.0f;
        switching.player.processSample (switching.sample);
    }

    EXPECT_EQ (switching.voice.hits, (std::vector<int>{0}));
    EXPECT_EQ (switching.player.currentStep.load(), 4);
}

TEST (TrackPlayer, AHitCarriesTheStepsValues)
{
    Rig rig (120.0, 48000.0, 13000);
    rig.mask = 0b101;
    rig.values[0].setValue (0.25f);      // step 1, Level
    rig.values[2 * 11].setValue (0.75f); // step 3, Level
    rig.run();

    EXPECT_EQ (rig.voice.hits, (std::vector<int>{0, 12000}));
    EXPECT_EQ (rig.voice.firstValues, (std::vector<float>{0.25f, 0.75f}));
}

TEST (TrackPlayer, SkipDecidesWhetherAStepSounds)
{
    struct Case
    {
        float skip;
        int expectedHits;
    };

    for (const auto& c : {Case{0.0f, 16}, Case{1.0f, 0}})
    {
        Rig rig (120.0, 48000.0, 96000);
        rig.mask = 0xffff;

        for (auto& s : rig.skips)
            s.setValue (c.skip);

        rig.run();
        EXPECT_EQ (static_cast<int> (rig.voice.hits.size()), c.expectedHits) << c.skip;
        EXPECT_EQ (rig.player.currentStep.load(), 15) << "skipped steps still become current";
    }

    // Half the steps, roughly, from the processor's own generator.
    Rig rig (120.0, 48000.0, 96000 * 8);
    rig.mask = 0xffff;

    for (auto& s : rig.skips)
        s.setValue (0.5f);

    rig.run();
    EXPECT_GT (rig.voice.hits.size(), 32u);
    EXPECT_LT (rig.voice.hits.size(), 96u);
}

TEST (TrackPlayer, StoppedTransportFiresNothingWhileTheCurrentStepFollows)
{
    Rig rig (120.0, 48000.0, 20000);
    rig.mask = 0xffff;
    rig.timing.transportRunning = false;

    for (rig.sample = 0; rig.sample < 20000; ++rig.sample)
    {
        rig.player.processSample (rig.sample);
        ASSERT_EQ (rig.player.currentStep.load(), rig.sample / 6000) << rig.sample;
    }

    EXPECT_TRUE (rig.voice.hits.empty());
    EXPECT_EQ (rig.voice.renders, 20000);
}

TEST (TrackPlayer, WithoutAPositionOnlyTheStepLogicRests)
{
    struct Case
    {
        const char* what;
        double startPpq;
        bool positionKnown;
    };

    for (const auto& c :
         {Case{"count-in before the song's start", -1.0, true}, Case{"no position", 0.0, false}})
    {
        Rig rig (120.0, 48000.0, 4000, c.startPpq);
        rig.mask = 0xffff;
        rig.toggle = 0.0f;
        rig.timing.positionKnown = c.positionKnown;
        rig.run();

        EXPECT_TRUE (rig.voice.hits.empty()) << c.what;
        EXPECT_EQ (rig.player.currentStep.load(), -1) << c.what;
        EXPECT_EQ (rig.voice.renders, 4000) << c.what << ": the voice keeps sounding";
        EXPECT_LT (rig.player.gain, 0.001f) << c.what << ": the gain keeps gliding";
    }
}

TEST (TrackPlayer, GainGlidesTowardTheOnOffValue)
{
    Rig rig (120.0, 48000.0, 1);
    rig.toggle = 0.0f;
    rig.run();
    EXPECT_FLOAT_EQ (rig.player.gain, 0.974f);
    EXPECT_EQ (rig.voice.renders, 1) << "a switched-off voice still renders";

    rig.toggle = 1.0f;
    rig.player.processSample (0);
    EXPECT_FLOAT_EQ (rig.player.gain, 1.0f * 0.026f + 0.974f * 0.974f);
}

TEST (TrackPlayer, OutOfRangeSettingsKeepTheStepWithinTheTrack)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float settings[][2] = {{nan, nan}, {0.0f, 0.0f}, {100.0f, 100.0f}, {-5.0f, 1.0e9f}};

    for (const auto& s : settings)
    {
        Rig rig (120.0, 48000.0, 48000);
        rig.speed = s[0];
        rig.length = s[1];
        rig.mask = nan;
        rig.timing.transportRunning = false;

        for (rig.sample = 0; rig.sample < 48000; ++rig.sample)
        {
            rig.player.processSample (rig.sample);
            ASSERT_GE (rig.player.currentStep.load(), 0);
            ASSERT_LE (rig.player.currentStep.load(), 15);
        }
    }
}

TEST (TrackPlayer, RemainderIsTheLibrarysFmod)
{
    const double divisors[] = {2.0,          4.0f / 3.0f, 1.0,          4.0f / 6.0f, 0.5, 4.0f / 12.0f, 0.25,
                               4.0f / 24.0f, 0.125,       4.0f / 48.0f, 1.0,         3.0, 7.0,          16.0};
    juce::Random random (42);

    for (const auto y : divisors)
    {
        for (const double x : {0.0, y, 2.0 * y, 1.0e-300, 1.0e6 * y, 0.083333333333, 1.0e12, 1.0e300})
            EXPECT_EQ (TrackPlayer::remainder (x, y), std::fmod (x, y)) << x << " " << y;

        for (int i = 0; i < 20000; ++i)
        {
            const double x = random.nextDouble() * std::pow (10.0, random.nextInt (8));
            ASSERT_EQ (TrackPlayer::remainder (x, y), std::fmod (x, y)) << x << " " << y;
        }
    }
}

// The speed, the length and the Time values may change between any two samples; each sample follows
// the values that it reads, at song positions from the start to past 2^28 steps.
TEST (TrackPlayer, EverySampleFollowsTheCurrentSettings)
{
    constexpr int numSamples = 48000;
    size_t firedHits = 0;

    for (int speed = 1; speed <= static_cast<int> (SpeedDivisions.size()); ++speed)
    {
        const double stepLength = 4.0f / static_cast<float> (SpeedDivisions[static_cast<size_t> (speed - 1)]);

        for (const double startPpq : {0.0, 1234.5678, 268435456.0 * stepLength - 1.0})
        {
            for (const bool running : {false, true})
            {
                Rig rig (120.0, 48000.0, numSamples, startPpq);
                rig.mask = 0xffff;
                rig.speed = static_cast<float> (speed);
                rig.timing.transportRunning = running;
                bool fired = false;
                std::vector<int> expectedHits;

                for (rig.sample = 0; rig.sample < numSamples; ++rig.sample)
                {
                    const int length = 1 + (rig.sample / 997) % 16;
                    const float time = static_cast<float> ((rig.sample / 1499) % 5) * 0.25f;
                    rig.length = static_cast<float> (length);

                    for (auto& t : rig.times)
                        t.setValue (time);

                    // Now and then another speed for a while, also while the Time stays.
                    rig.speed = static_cast<float> ((rig.sample / 2003) % 3 == 1 ? 1 + speed % 10 : speed);

                    const ReferenceStep reference (rig.timing.ppqPerSample[static_cast<size_t> (rig.sample)],
                                                   static_cast<int> (rig.speed.load()), length, time);

                    if (running && reference.inWindow && !fired)
                        expectedHits.push_back (rig.sample);

                    fired = reference.inWindow;
                    rig.player.processSample (rig.sample);

                    if (!running)
                    {
                        ASSERT_EQ (rig.player.currentStep.load(), reference.step)
                            << speed << " " << rig.sample;
                    }
                }

                EXPECT_EQ (rig.voice.hits, expectedHits) << speed << " " << startPpq;
                firedHits += expectedHits.size();
            }
        }
    }

    EXPECT_GT (firedHits, 200u) << "the windows are reached";
}
