#include "TrackPlayer.h"

#include "ConstantTables.h"
#include "DrumVoiceBase.h"

#include <array>
#include <cmath>
#include <limits>

int TrackPlayer::truncatedWithin (float value, int lowest, int highest) noexcept
{
    if (!(value >= static_cast<float> (lowest)))
        return lowest;

    if (value >= static_cast<float> (highest))
        return highest;

    return static_cast<int> (value);
}

TrackPlayer::TrackPlayer() = default;
TrackPlayer::~TrackPlayer() = default;

void TrackPlayer::setVoice (DrumVoiceBase* voiceToPlay, const BlockTiming* timingToUse)
{
    voice = voiceToPlay;
    timing = timingToUse;
    currentStep = -1;
}

void TrackPlayer::setStepTables (const PatternValueHolder* values, const PatternValueHolder* times,
                                 const PatternValueHolder* skips)
{
    stepLocks = values;
    stepTimes = times;
    stepSkips = skips;
}

namespace
{
// x - q * y for a whole quotient q that is right or one off: with q below 2^29 and y a float or a
// small whole number, q * y is exact and so is x - q * y (its operands lie within a factor of two of
// each other), so once q is corrected the result is fmod's exact one.
double remainderFromQuotient (double x, double y, double q) noexcept
{
    constexpr double exactQuotientLimit = 536870912.0;

    if (!(q < exactQuotientLimit))
        return std::fmod (x, y);

    auto r = x - q * y;

    if (r < 0.0)
        r = x - (q - 1.0) * y;
    else if (r >= y)
        r = x - (q + 1.0) * y;

    return r;
}

// 1 / length for the track lengths 1 to 16, so that no sample divides by it.
const std::array<double, 17> reciprocalLengths = []
{
    std::array<double, 17> table{};

    for (size_t n = 1; n < table.size(); ++n)
        table[n] = 1.0 / static_cast<double> (n);

    return table;
}();
} // namespace

double TrackPlayer::remainder (double x, double y) noexcept
{
    return remainderFromQuotient (x, y, std::floor (x / y));
}

void TrackPlayer::processSample (int sampleIndex)
{
    const auto* values = stepLocks.load();
    const auto* times = stepTimes.load();
    const auto* skips = stepSkips.load();

    if (voice == nullptr || timing == nullptr || values == nullptr || times == nullptr || skips == nullptr)
        return;

    // Without a position of this block's own, or before the song's start (pre-roll, count-in), only
    // the step logic rests: the voice keeps sounding, so no held sample sits on the outputs as an
    // offset.
    if (timing->positionKnown && sampleIndex >= 0 &&
        static_cast<size_t> (sampleIndex) < timing->ppqPerSample.size())
    {
        const double ppq = timing->ppqPerSample[static_cast<size_t> (sampleIndex)];

        if (ppq >= 0.0 && std::isfinite (ppq))
            runStepLogic (ppq, values, times, skips);
    }

    const float target = toggleValue != nullptr && toggleValue->load() == 0.0f ? 0.0f : 1.0f;

    if (gain != target)
        gain = target * 0.026f + gain * 0.974f;

    if (!voice->finished)
        voice->renderNextSample();
}

void TrackPlayer::runStepLogic (double ppq, const PatternValueHolder* values, const PatternValueHolder* times,
                                const PatternValueHolder* skips)
{
    if (speedValue == nullptr || lengthValue == nullptr)
        return;

    const float speedSetting = speedValue->load();

    if (!(speedSetting == derivedSpeedValue))
    {
        const int speed = truncatedWithin (speedSetting, 1, static_cast<int> (SpeedDivisions.size()));
        stepLength = 4.0f / static_cast<float> (SpeedDivisions[static_cast<size_t> (speed - 1)]);
        stepLengthAsDouble = static_cast<double> (stepLength);
        derivedSpeedValue = speedSetting;
        // The trigger window scales with the step length.
        derivedTimeValue = std::numeric_limits<float>::quiet_NaN();
    }

    const float lengthSetting = lengthValue->load();

    if (!(lengthSetting == derivedLengthValue))
    {
        length = truncatedWithin (lengthSetting, 1, 16);
        lengthAsDouble = static_cast<double> (length);
        reciprocalLength = reciprocalLengths[static_cast<size_t> (length)];
        lapMultiplier = (std::uint64_t{1} << 32) / static_cast<std::uint64_t> (length) + 1;
        derivedLengthValue = lengthSetting;
    }

    // One division per sample: the quotient of the steps so far also gives the phase in the step.
    const double stepsSoFar = ppq / stepLengthAsDouble;
    int step = 0;
    double wholeSteps = 0.0;

    if (stepsSoFar > 0.0 && stepsSoFar < wholeStepLimit)
    {
        // The step is the remainder of the whole steps so far by the length: fmod (x, n) is x - k × n
        // exactly, so its truncation is floor (x) - k × n, a whole number from 0 to n - 1. For a
        // positive x the truncating conversion is the floor, and the quotient by n comes from one
        // multiplication (see lapMultiplier).
        const auto whole = static_cast<uint32_t> (stepsSoFar);
        const auto laps = static_cast<uint32_t> ((static_cast<uint64_t> (whole) * lapMultiplier) >> 32);
        wholeSteps = static_cast<double> (whole);
        step = static_cast<int> (whole - laps * static_cast<uint32_t> (length));
    }
    else
    {
        const auto stepPosition =
            remainderFromQuotient (stepsSoFar, lengthAsDouble, std::floor (stepsSoFar * reciprocalLength));
        step = juce::jlimit (0, length - 1, static_cast<int> (stepPosition));
        wholeSteps = std::floor (stepsSoFar);
    }

    // Step values, Time and Skip hold their normalised value as their plain value.
    const float timeSetting = times[step].get();

    if (!(timeSetting == derivedTimeValue))
    {
        const float delay = timeSetting * stepLength;
        const auto offset = static_cast<double> (static_cast<float> (static_cast<double> (delay) * 0.99));
        windowStart = offset;
        windowEnd = offset + triggerWindow;
        derivedTimeValue = timeSetting;
    }

    if (!timing->transportRunning)
    {
        currentStep = step;
        return;
    }

    const double phase = remainderFromQuotient (ppq, stepLengthAsDouble, wholeSteps);

    if (phase < windowStart || phase > windowEnd)
    {
        fired = false;
        return;
    }

    // The latch holds for the window that set it: a window that runs past its step's end (a late
    // Time at x12) must not swallow the next step's window. A speed or length change within a
    // window keeps it, so that one moment is not hit twice.
    if (fired && (wholeSteps == firedWholeSteps || stepLength != firedStepLength))
        return;

    currentStep = step;
    fired = true;
    firedWholeSteps = wholeSteps;
    firedStepLength = stepLength;

    const int mask = maskValue != nullptr ? truncatedWithin (maskValue->load(), 0, 65535) : 0;

    if ((mask & (1 << step)) == 0 || random == nullptr)
        return;

    if (random->nextFloat() >= skips[step].get())
        voice->startHit (values + step * 11);
}
