#pragma once

#include "Wavetables.h"

#include <cmath>
#include <cstdint>

// A 16-bit phase-accumulator oscillator over one of the eight wavetables, with linear
// interpolation, that can be phase-modulated by another oscillator (FM) or by its own previous
// output (feedback). Phase and table index arithmetic is integer arithmetic modulo 65536, so the
// same frequency always gives the same sample sequence.
class VoiceOscillator
{
public:
    // Sets the rate (truncated to whole hertz) and the modulation source (null: none; this: feedback;
    // another oscillator: FM, advanced by this one's tick) and resets everything else.
    void init (double newSampleRate, VoiceOscillator* source) noexcept;

    void setFrequency (float newFrequency) noexcept
    {
        frequency = newFrequency;
        increment = frequency * 65535.0f / rate;
        // An absurd (or non-finite) frequency holds the phase rather than overflowing it.
        if (!(std::abs (increment) < 0x1p60f))
            increment = 0.0f;
    }

    // The same frequency as another oscillator at the same rate, without working out the increment
    // again.
    void setFrequencyFrom (const VoiceOscillator& other) noexcept
    {
        frequency = other.frequency;
        increment = other.increment;
    }
    void setWave (uint16_t newWave) noexcept;
    void setRatio (uint16_t newRatio) noexcept
    {
        ratio = newRatio;
        indexStep = 2u * ratio;
    }
    void setAmount (double newAmount) noexcept
    {
        amount = newAmount;
        updateModulationScale();
    }
    void setModulationSource (VoiceOscillator* source) noexcept
    {
        modulationSource = source;
        // Feedback shifts by twice, FM by four times the depth, both scaled by 2^-15 (see below).
        modulationMultiplier = source == this ? 0x1p-14 : 0x1p-13;
        updateModulationScale();
    }

    float getOutput() const noexcept { return static_cast<float> (lastValue) / 32768.0f; }
    // The table value behind the output (output = value / 32768).
    int getTableValue() const noexcept { return lastValue; }
    uint16_t getPhase() const noexcept { return phase; }
    float getFrequency() const noexcept { return frequency; }
    uint16_t getWave() const noexcept { return wave; }
    uint16_t getRatio() const noexcept { return ratio; }
    uint32_t getSampleRate() const noexcept { return sampleRate; }
    double getAmount() const noexcept { return amount; }
    const VoiceOscillator* getModulationSource() const noexcept { return modulationSource; }

    // Advances one sample and updates the output.
    void tick() noexcept;

    // The three cases of tick, for a caller that knows the wiring: no modulation source; feedback
    // (this oscillator is its own source); and the source given, which the caller has just advanced.
    void tickUnmodulated() noexcept { lastValue = readWave (table, advancePhase()); }
    void tickWithFeedback() noexcept
    {
        lastValue = readWave (table, (advancePhase() - modulationShift (lastValue)) & 0xffffu);
    }
    void tickModulatedBy (const VoiceOscillator& source) noexcept
    {
        lastValue = readWave (table, (advancePhase() - modulationShift (source.lastValue)) & 0xffffu);
    }

    // The interpolated table value at a 16-bit index: entry index / 64 and its right-hand
    // neighbour, weighted by the low six bits with a flooring shift.
    static int readWave (const int16_t* table, uint32_t index) noexcept
    {
        const uint32_t i = (index & 0xffffu) >> 6;
        const int f = static_cast<int> (index & 63u);
        const int a = table[i];
        const int b = table[i + 1];
        // The shift of the signed product floors, also for a falling segment; the sum lies between a
        // and b, so it is a 16-bit value.
        return a + ((f * (b - a)) >> 6);
    }

private:
    VoiceOscillator* modulationSource = nullptr;
    uint16_t phase = 0;
    float frequency = 200.0f;
    uint16_t wave = 0;
    uint16_t ratio = 1;
    uint32_t sampleRate = 0;
    double amount = 0.5;

    // Derived values that keep the per-sample work short, each equal to what the per-sample
    // arithmetic would give:
    // - the rate as a float and the phase increment frequency × 65535 / rate, both in single
    //   precision, computed when the frequency or the rate changes;
    // - the table index step per phase unit, 2 × ratio;
    // - the table of `wave`, looked up when the wave is set;
    // - the last table value s; the output is s / 32768;
    // - the modulation depth folded into one factor: with q = float (-32767 × s), the index shift
    //   (output × -32767) × amount × k (k = 2 for feedback, 4 for FM) equals q × (amount × k / 32768)
    //   exactly, since the scalings by 2^-15 and by k are exact.
    float rate = 0.0f;
    float increment = 0.0f;
    uint32_t indexStep = 2u;
    const int16_t* table = Wavetables::getWave (0);
    int lastValue = 0;
    double modulationMultiplier = 0x1p-13;
    double modulationScale = 0.0;

    void updateModulationScale() noexcept { modulationScale = amount * modulationMultiplier; }

    // Advances the phase and gives the unmodulated table index. The fraction of the increment is
    // dropped on every sample, not accumulated; the increment is kept small enough for the truncation.
    uint32_t advancePhase() noexcept
    {
        const float x = increment + static_cast<float> (phase);
        phase = static_cast<uint16_t> (static_cast<int64_t> (x));
        return (indexStep * phase) & 0xffffu;
    }

    // The index shift for a source whose last table value is sourceValue.
    uint32_t modulationShift (int sourceValue) const noexcept
    {
        // |d| stays below 2^61 unless the amount is absurd.
        if (std::abs (modulationScale) < 0x1p31)
        {
            const double d =
                static_cast<double> (static_cast<float> (-32767 * sourceValue)) * modulationScale;
            return static_cast<uint32_t> (static_cast<int64_t> (d)) & 0xffffu;
        }
        return absurdModulationShift (sourceValue);
    }

    // The same, step by step and guarded, for any amount.
    uint32_t absurdModulationShift (int sourceValue) const noexcept;

    // Truncation toward zero, keeping the low 16 bits as the index arithmetic wants. A value beyond
    // the 64-bit range (or NaN, from an absurd input) gives 0 instead of undefined behaviour.
    static uint32_t truncatedLow16 (double value) noexcept
    {
        if (!(std::abs (value) < 0x1p62))
            return 0;
        return static_cast<uint32_t> (static_cast<uint64_t> (static_cast<int64_t> (value)) & 0xffffu);
    }
};

inline void VoiceOscillator::tick() noexcept
{
    if (modulationSource == this)
    {
        tickWithFeedback();
    }
    else if (modulationSource != nullptr)
    {
        modulationSource->tick();
        tickModulatedBy (*modulationSource);
    }
    else
    {
        tickUnmodulated();
    }
}
