#pragma once

// A one-shot envelope: an exponential rise over the attack time, then an exponential fall over
// twice the decay time that ends at exactly 0. There is no sustain and no release.
class VoiceEnvelope
{
public:
    enum State
    {
        Idle,
        Attack,
        Decay
    };

    VoiceEnvelope() noexcept { updateIncrements(); }

    void setSampleRate (float newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        updateIncrements();
    }
    void setDecayTime (float newDecayTime) noexcept
    {
        decayTime = newDecayTime;
        updateIncrements();
    }
    void setAttackTime (float newAttackTime) noexcept
    {
        attackTime = newAttackTime;
        updateIncrements();
    }

    // Restarts the attack from its beginning, whatever the state.
    void trigger() noexcept
    {
        state = Attack;
        progress = 0.0;
        fastTicksLeft = 0;
    }

    // Advances one sample and returns the envelope value; exactly 0 once idle.
    float tick() noexcept;

    int getState() const noexcept { return state; }
    double getProgress() const noexcept { return progress; }
    float getSampleRate() const noexcept { return sampleRate; }
    float getDecayTime() const noexcept { return decayTime; }
    float getAttackTime() const noexcept { return attackTime; }

private:
    float sampleRate = 48000.0f;
    double progress = 0.0;
    int state = Idle;
    float decayTime = 0.5f;
    float attackTime = 0.0f;

    // The progress steps of the two segments, worked out when their times or the rate change.
    double attackIncrement = 0.0;
    double decayIncrement = 0.0;

    // Each tick's value is (float) curve (pow (2, -5 × progress)). The power function is called on
    // the first tick of a segment; it then sets up a run of fast ticks, which are known to stay within
    // the segment, and carry a running power along by multiplying with 2^(-5 × increment). A fast
    // tick returns its value only when a bound on the running power's error proves that it rounds to
    // the same float as the power function's result would; otherwise it calls the power function.
    int fastTicksLeft = 0;
    double fastIncrement = 0.0;
    double runningPower = 1.0;
    double stepFactor = 1.0;
    double stepFactorIncrement = 0.0;

    void updateIncrements() noexcept
    {
        attackIncrement = 1.0 / static_cast<double> (attackTime * sampleRate);
        decayIncrement = 1.0 / static_cast<double> (2.0f * sampleRate * decayTime);
        fastTicksLeft = 0;
    }

    // The attack curve 1 - (2^exponent - 0.03) or the decay curve 2^exponent - 2^-5.
    static double curve (double power, bool attack) noexcept
    {
        return attack ? 1.0 - (power - 0.03) : power - 0x1p-5;
    }

    float exactValue (bool attack) noexcept;
    float slowTick() noexcept;
    void startFastTicks (double increment) noexcept;
};

namespace VoiceEnvelopeBounds
{
// Fast ticks between two calls of the power function.
constexpr int fastTicks = 512;
// Relative error assumed for the library's pow and exp2: four times the one ulp that they keep.
constexpr double libraryError = 0x1p-50;
// Growth per tick of the running power's relative distance from 2^(-5 × progress): the step factor's
// error, the rounded product, and the rounding of the progress sum (times 5 ln 2).
constexpr double errorPerTick = 0x1p-48;
// Largest distance between the curve value from the running power and the one from the power
// function's result. The powers (at most 1) differ by at most: the running power's error after the
// longest fast run, the power function's error, and the rounding of -5 × progress in the exponent
// (times ln 2). The curve arithmetic (up to two operations on values up to 1.03) and the interval
// ends add their rounding.
constexpr double margin = (fastTicks * errorPerTick + libraryError + libraryError + 0x1p-51) + 0x1p-49;
} // namespace VoiceEnvelopeBounds

inline float VoiceEnvelope::tick() noexcept
{
    if (fastTicksLeft == 0)
        return state == Idle ? 0.0f : slowTick();

    --fastTicksLeft;
    progress += fastIncrement;
    runningPower *= stepFactor;

    // The power function's curve value lies within the margin of this one; rounding to float is
    // monotonic, so when both ends of the interval round to one float, it rounds to that float too.
    const double value = curve (runningPower, state == Attack);
    const auto low = static_cast<float> (value - VoiceEnvelopeBounds::margin);
    if (low == static_cast<float> (value + VoiceEnvelopeBounds::margin))
        return low;

    return exactValue (state == Attack);
}
