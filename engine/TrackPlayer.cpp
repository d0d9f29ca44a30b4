#include "TrackPlayer.h"

#include "ConstantTables.h"
#include "DrumVoiceBase.h"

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

double TrackPlayer::remainder (double x, double y) noexcept
{
    // With a whole quotient q below 2^29 and y a float or a small whole number, q * y is exact and
    // so is x - q * y (its operands lie within a factor of two of each other), which makes the
    // result fmod's exact one once q is corrected for the rounding of x / y.
    constexpr double exactQuotientLimit = 536870912.0;
    auto q = std::floor (x / y);

    if (!(q < exactQuotientLimit))
        return std::fmod (x, y);

    auto r = x - q * y;

    if (r < 0.0)
        r = x - (q - 1.0) * y;
    else if (r >= y)
        r = x - (q + 1.0) * y;

    return r;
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

    const auto stepPosition = remainder (ppq / stepLength, static_cast<double> (length));
    const int step = juce::jlimit (0, length - 1, static_cast<int> (stepPosition));

    const float delay = times[step].getValue() * stepLength;
    const auto offset = static_cast<float> (static_cast<double> (delay) * 0.99);

    if (!timing->transportRunning)
    {
        currentStep = step;
        return;
    }

    const double phase = remainder (ppq, static_cast<double> (stepLength));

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

    if (random->nextFloat() >= skips[step].getValue())
        voice->startHit (values + step * 11);
}
