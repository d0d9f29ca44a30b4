#include "VoiceEnvelope.h"

#include <algorithm>
#include <cmath>

// The envelope's slow path; the per-sample fast path is inline in the header.

float VoiceEnvelope::exactValue (bool attack) noexcept
{
    runningPower = std::pow (2.0, -5.0 * progress);
    return static_cast<float> (curve (runningPower, attack));
}

void VoiceEnvelope::startFastTicks (double increment) noexcept
{
    fastTicksLeft = 0;
    if (!(increment >= 0.0 && increment < 1.0 && progress >= 0.0 && progress <= 1.0 &&
          std::isfinite (runningPower)))
        return;

    // Each sum rounds up by at most 2^-53 while the progress is at most 1, so after k ticks it is at
    // most progress + k × (increment + 2^-53). The divisor over-estimates that step (also against the
    // rounding of the division), and one tick more is left out, so no fast tick passes 1.
    const double ticksWithin = (1.0 - progress) / (increment * (1.0 + 0x1p-40) + 0x1p-52) - 1.0;
    if (!(ticksWithin >= 1.0))
        return;

    if (increment != stepFactorIncrement)
    {
        stepFactor = std::exp2 (-5.0 * increment);
        stepFactorIncrement = increment;
    }

    fastIncrement = increment;
    fastTicksLeft =
        static_cast<int> (std::min (ticksWithin, static_cast<double> (VoiceEnvelopeBounds::fastTicks)));
}

float VoiceEnvelope::slowTick() noexcept
{
    if (state == Attack)
    {
        // A zero attack has an infinite increment: one sample of 1.03, then the decay.
        if (attackTime == 0.0f)
            state = Decay;

        // Still the attack's curve, also when a zero attack has just switched to the decay.
        progress += attackIncrement;
        const float value = exactValue (true);

        if (progress > 1.0)
        {
            state = Decay;
            progress = 0.0;
        }
        else if (state == Attack)
        {
            startFastTicks (attackIncrement);
        }

        return value;
    }

    if (state == Decay)
    {
        progress += decayIncrement;

        if (progress > 1.0)
            state = Idle;

        // The last decay value lies just below 0; the following idle ticks give exactly 0.
        const float value = exactValue (false);
        if (state == Decay)
            startFastTicks (decayIncrement);
        return value;
    }

    return 0.0f;
}
