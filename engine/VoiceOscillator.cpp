/*
 * Holds the reset, the wave lookup and the modulation shift for huge amounts, while the per-sample
 * path stays inline in the header.
 */
#include "VoiceOscillator.h"

void VoiceOscillator::init (double newSampleRate, VoiceOscillator* source) noexcept
{
    // A rate out of range or NaN becomes 0; setFrequency below then divides by zero, gets a
    // non-finite increment and holds the phase.
    sampleRate = newSampleRate > 0.0 && newSampleRate < 4.0e9 ? static_cast<uint32_t> (newSampleRate) : 0u;
    rate = static_cast<float> (sampleRate);
    phase = 0;
    setFrequency (200.0f);
    lastValue = 0;
    setWave (0);
    setRatio (1);
    amount = 0.5;
    setModulationSource (source);
}

void VoiceOscillator::setWave (uint16_t newWave) noexcept
{
    wave = newWave;
    // Only waves 0 to 7 exist; a larger number reads the last one rather than past the tables.
    table = Wavetables::getWave (wave < Wavetables::numWaves ? wave : Wavetables::numWaves - 1);
}

uint32_t VoiceOscillator::absurdModulationShift (int sourceValue) const noexcept
{
    const double d = static_cast<double> (static_cast<float> (sourceValue) / 32768.0f * -32767.0f) * amount *
                     (modulationSource == this ? 2.0 : 4.0);
    return truncatedLow16 (d);
}
