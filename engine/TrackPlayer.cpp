#include "TrackPlayer.h"

#include "ConstantTables.h"
#include "DrumVoiceBase.h"

#include <array>
#include <cmath>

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

    // Without a position, or before the song's start (pre-roll, count-in), only the step logic
    // rests: the voice keeps sounding, so no held sample sits on the outputs as an offset.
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

    const int speed = truncatedWithin (speedValue->load(), 1, static_cast<int> (SpeedDivisions.size()));
    const float stepLength = 4.0f / static_cast<float> (SpeedDivisions[static_cast<size_t> (speed - 1)]);
    const int length = truncatedWithin (lengthValue->load(), 1, 16);

    // One division per sample: the quotient of the steps so far also gives the phase in the step.
    const auto stepLengthAsDouble = static_cast<double> (stepLength);
    const double stepsSoFar = ppq / stepLengthAsDouble;
    const auto stepPosition =
        remainderFromQuotient (stepsSoFar, static_cast<double> (length),
                               std::floor (stepsSoFar * reciprocalLengths[static_cast<size_t> (length)]));
    const int step = juce::jlimit (0, length - 1, static_cast<int> (stepPosition));

    // Step values, Time and Skip hold their normalised value as their plain value.
    const float delay = times[step].get() * stepLength;
    const auto offset = static_cast<float> (static_cast<double> (delay) * 0.99);

    if (!timing->transportRunning)
    {
        currentStep = step;
        return;
    }

    const double phase = remainderFromQuotient (ppq, stepLengthAsDouble, std::floor (stepsSoFar));

    if (phase < offset || phase > static_cast<double> (offset) + triggerWindow)
    {
        fired = false;
        return;
    }

    if (fired)
        return;

    currentStep = step;
    fired = true;

    const int mask = maskValue != nullptr ? truncatedWithin (maskValue->load(), 0, 65535) : 0;

    if ((mask & (1 << step)) == 0 || random == nullptr)
        return;

    if (random->nextFloat() >= skips[step].get())
        voice->startHit (values + step * 11);
}
