#include "FMVoice.h"

#include "LogRange.h"

#include <algorithm>
#include <cmath>

namespace
{
// Truncation toward zero for the wave and ratio numbers, kept within lo to hi so that a value out of
// its parameter's range (or NaN) cannot make the conversion undefined.
int truncatedWithin (float value, int lo, int hi) noexcept
{
    if (!(value > static_cast<float> (lo)))
        return lo;
    if (!(value < static_cast<float> (hi)))
        return hi;
    return static_cast<int> (value);
}

// Only a finite, positive tuning frequency overrides the start frequency.
bool isTuning (double hz) noexcept
{
    return std::isfinite (hz) && hz > 0.0;
}
} // namespace

FMVoice::~FMVoice() = default;

float FMVoice::stepFrequency (float knobValue, float proportion) noexcept
{
    constexpr float maximum = 3000.0f;
    const float offset = std::log (knobValue);
    const float span = std::log (maximum) - offset;
    const float p = std::max (std::min (proportion, 1.0f), 0.0f);
    const float v = std::pow (logRangeE, p * span + offset);
    return 0.5f * std::max (std::min (v, maximum), knobValue);
}

void FMVoice::setTuningFromNote (int note) noexcept
{
    tuningFrequency = static_cast<double> (8.1758f * std::pow (2.0f, static_cast<float> (note / 12.0)));
}

void FMVoice::resetOscillators (bool modulated) noexcept
{
    modulator.init (sampleRate, &modulator);
    carrier.init (sampleRate, modulated ? &modulator : nullptr);
}

void FMVoice::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    resetOscillators (true);

    for (auto* envelope : {&ampEnvelope, &fmEnvelope, &pitchEnvelope})
    {
        envelope->setSampleRate (static_cast<float> (newSampleRate));
        envelope->trigger();
        envelope->setDecayTime (0.5f);
        envelope->setAttackTime (0.0f);
    }
    ampEnvelope.setAttackTime (0.005f);
}

void FMVoice::startHit (const float* stepValues)
{
    finished = false;

    for (size_t k = 0; k < currentValues.size(); ++k)
    {
        const float raw = parameterValues[k] != nullptr ? parameterValues[k]->load() : 0.0f;

        if (stepValues == nullptr)
            currentValues[k] = raw;
        else if (k == frequencyStart || k == frequencyEnd)
            currentValues[k] = stepFrequency (raw, std::max (std::min (stepValues[k], 1.0f), 0.0f));
        else
            currentValues[k] = static_cast<float> (static_cast<double> (stepValues[k]) * (1.0 - raw) + raw);
    }

    ampEnvelope.trigger();
    fmEnvelope.trigger();
    pitchEnvelope.trigger();
    ampEnvelope.setDecayTime (currentValues[release2]);
    fmEnvelope.setDecayTime (currentValues[release1]);
    pitchEnvelope.setDecayTime (1.0f - currentValues[speed]);

    resetOscillators (currentValues[algorithm] < 0.5f);

    if (isTuning (tuningFrequency))
    {
        const float endRatio = currentValues[frequencyEnd] / currentValues[frequencyStart];
        currentValues[frequencyStart] = static_cast<float> (tuningFrequency);
        currentValues[frequencyEnd] = static_cast<float> (
            std::max (std::min (static_cast<double> (endRatio) * tuningFrequency, 3000.0), 20.0));
    }

    const auto waveNumber = static_cast<uint16_t> (truncatedWithin (currentValues[wave] * 7.0f, 0, 7));
    carrier.setWave (waveNumber);
    modulator.setWave (waveNumber);

    modulator.setAmount (currentValues[feedback]);

    const float r = currentValues[ratio];
    carrier.setRatio (static_cast<uint16_t> (truncatedWithin (r * 90.0f, 0, 90) % 9 + 1));
    modulator.setRatio (static_cast<uint16_t> (1 + truncatedWithin (r * 9.0f, 0, 9)));

    frequencyModulation = currentValues[algorithm] < 0.5f;
    // Speed 0 holds the start frequency and leaves the pitch envelope alone.
    pitchSweeps = 1.0f - currentValues[speed] != 1.0f;
    sweepSpan = currentValues[frequencyStart] - currentValues[frequencyEnd];
    gain = currentValues[level] * 0.5f;
    leftPan = 1.0f - currentValues[pan];

    if (!pitchSweeps)
    {
        carrier.setFrequency (currentValues[frequencyStart]);
        modulator.setFrequency (currentValues[frequencyStart]);
    }

    advanceModulator();
}

void FMVoice::advanceModulator() noexcept
{
    if (pitchSweeps)
        modulator.setFrequency (pitchEnvelope.tick() * sweepSpan + currentValues[frequencyEnd]);
    modulator.tickWithFeedback();
}

void FMVoice::renderNextSample()
{
    // An envelope value e times an oscillator's output s / 32768 equals (e / 32768) × s, exactly: both
    // scalings by 2^-15 are exact (a non-zero envelope value is at least 2^-58, so e / 32768 is a
    // normal float), and either way the product is rounded once. Taking the table value shortens the
    // work that waits for the oscillators.
    constexpr float scaledToOutput = 1.0f / 32768.0f;

    // The modulator is already at this sample, with this sample's pitch.
    if (pitchSweeps)
        carrier.setFrequencyFrom (modulator);

    float out = 0.0f;

    if (frequencyModulation)
    {
        // The carrier, modulated by the modulator's output for this sample.
        carrier.setAmount (static_cast<double> (fmEnvelope.tick()));
        carrier.tickModulatedBy (modulator);
        const float a = ampEnvelope.tick();
        out = a * scaledToOutput * static_cast<float> (carrier.getTableValue());

        if (a == 0.0f)
            finished = true;
    }
    else
    {
        carrier.tickUnmodulated();
        const float a = ampEnvelope.tick();
        const float f = fmEnvelope.tick();
        out = f * scaledToOutput * static_cast<float> (modulator.getTableValue()) +
              a * scaledToOutput * static_cast<float> (carrier.getTableValue());

        if (a == 0.0f && f == 0.0f)
            finished = true;
    }

    // Linear pan.
    outL = leftPan * (out * gain);
    outR = currentValues[pan] * (out * gain);

    advanceModulator();
}
