#pragma once

#include "BlockTiming.h"
#include "PatternValueHolder.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <limits>

class DrumVoiceBase;

// The step sequencer of one track: for every sample it follows the musical position, fires the
// track's current step into its voice when the step's trigger window comes up, glides the on/off
// gain and renders one sample of the voice. A plain object: every pointer refers to something the
// processor owns for its whole life.
class TrackPlayer
{
public:
    TrackPlayer();
    ~TrackPlayer();

    TrackPlayer (const TrackPlayer&) = delete;
    TrackPlayer& operator= (const TrackPlayer&) = delete;

    // Also forgets the current step.
    void setVoice (DrumVoiceBase* voiceToPlay, const BlockTiming* timingToUse);

    // The loaded pattern's slices for this track: 16 x 11 step values (step-major), 16 Time and 16
    // Skip holders.
    void setStepTables (const PatternValueHolder* values, const PatternValueHolder* times,
                        const PatternValueHolder* skips);

    // The generator for the skip draws; the processor gives all its players its own.
    void setRandom (juce::Random* generator) noexcept { random = generator; }

    // Sample sampleIndex of the current block (an index into the timing's positions).
    void processSample (int sampleIndex);

    // Raw values of the track's parameters, wired by the processor.
    std::atomic<float>* maskValue = nullptr;
    std::atomic<float>* lengthValue = nullptr;
    std::atomic<float>* speedValue = nullptr;
    std::atomic<float>* toggleValue = nullptr;
    std::atomic<float>* soloValue = nullptr;

    DrumVoiceBase* voice = nullptr;
    const BlockTiming* timing = nullptr;

    // The smoothed on/off gain that the main mix applies.
    float gain = 1.0f;

    // Read by the editor and the MIDI export while blocks run.
    std::atomic<const PatternValueHolder*> stepLocks{nullptr};
    std::atomic<const PatternValueHolder*> stepTimes{nullptr};
    std::atomic<const PatternValueHolder*> stepSkips{nullptr};
    std::atomic<int> currentStep{-1};

    // Latch: the current trigger window has been handled.
    bool fired = false;

    // The trigger window is this many quarter notes wide.
    static constexpr double triggerWindow = 0.001;

    // x - trunc (x / y) * y for x >= 0 and y > 0, exactly as the C library's fmod gives it, at a
    // fraction of its cost for the positions that a song reaches.
    static double remainder (double x, double y) noexcept;

    // A parameter value truncated toward zero within bounds; not a number reads as the lower bound,
    // so no index derived from it can leave its table.
    static int truncatedWithin (float value, int lowest, int highest) noexcept;

private:
    juce::Random* random = nullptr;

    // What the step logic derives from the speed, the length and the current step's Time, kept
    // with the raw values that they came from and worked out again only when one of those differs:
    // equal values give equal results (0 and -0 as well: they truncate alike, and what they give
    // compares alike), so every sample still follows the values that it reads.
    // Not a number never equals itself, so the first sample works everything out.
    float derivedSpeedValue = std::numeric_limits<float>::quiet_NaN();
    float stepLength = 1.0f;
    double stepLengthAsDouble = 1.0;
    float derivedLengthValue = std::numeric_limits<float>::quiet_NaN();
    int length = 1;
    double lengthAsDouble = 1.0;
    double reciprocalLength = 1.0;
    // m = floor (2^32 / n) + 1 for the length n, so m × n = 2^32 + e with 0 < e <= n <= 16. For a
    // whole w = a × n + b (b < n) below 2^28, w × m / 2^32 = a + (b + w × e / 2^32) / n, and
    // w × e / 2^32 < 1, so (w × m) >> 32 is a = floor (w / n).
    std::uint64_t lapMultiplier = (std::uint64_t{1} << 32) + 1;
    static constexpr double wholeStepLimit = 268435456.0;
    float derivedTimeValue = std::numeric_limits<float>::quiet_NaN();
    double windowStart = 0.0;
    double windowEnd = triggerWindow;

    // The step of the song (the whole steps before it) and the step length whose window set the
    // latch.
    double firedWholeSteps = -1.0;
    float firedStepLength = 0.0f;

    void runStepLogic (double ppq, const PatternValueHolder* values, const PatternValueHolder* times,
                       const PatternValueHolder* skips);
};
