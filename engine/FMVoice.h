#pragma once

#include "DrumVoiceBase.h"
#include "VoiceEnvelope.h"
#include "VoiceOscillator.h"

#include <array>

// The two-oscillator drum voice: a carrier and a self-modulating modulator, run either as FM (the
// modulator modulates the carrier) or as a plain mix of both, shaped by a level envelope, an
// envelope for the modulator's share and a pitch sweep from the start to the end frequency.
class FMVoice : public DrumVoiceBase
{
public:
    FMVoice() = default;
    ~FMVoice() override;

    void prepare (double newSampleRate) override;

    using DrumVoiceBase::startHit;
    void startHit (const float* stepValues) override;

    void renderNextSample() override;

    // MIDI tuning: while set, every hit starts at this frequency.
    void setTuningFrequency (double hz) noexcept { tuningFrequency = hz; }
    void setTuningFromNote (int note) noexcept;
    void clearTuningFrequency() noexcept { tuningFrequency = -1.0; }
    double getTuningFrequency() const noexcept { return tuningFrequency; }

    const VoiceOscillator& getCarrier() const noexcept { return carrier; }
    const VoiceOscillator& getModulator() const noexcept { return modulator; }
    const VoiceEnvelope& getAmpEnvelope() const noexcept { return ampEnvelope; }
    const VoiceEnvelope& getFmEnvelope() const noexcept { return fmEnvelope; }
    const VoiceEnvelope& getPitchEnvelope() const noexcept { return pitchEnvelope; }
    double getSampleRate() const noexcept { return sampleRate; }

    // The start or end frequency of a hit with step value `proportion` on that frequency: half the
    // value that a logarithmic range from the knob's value to 3000 Hz gives (base e), computed with
    // the range's own single-precision steps so that no range object is built on the audio thread.
    static float stepFrequency (float knobValue, float proportion) noexcept;

    // The values latched by the last hit, after step values and tuning, in parameter order.
    std::array<float, numParameters> currentValues{};

private:
    VoiceOscillator carrier;
    VoiceOscillator modulator;
    VoiceEnvelope ampEnvelope;
    VoiceEnvelope fmEnvelope;
    VoiceEnvelope pitchEnvelope;
    double tuningFrequency = -1.0;
    double sampleRate = 48000.0;

    // Fixed for a hit, so worked out once in startHit: the same single-precision operations that
    // rendering would repeat on every sample.
    bool frequencyModulation = true;
    bool pitchSweeps = false;
    float sweepSpan = 0.0f;
    float gain = 0.0f;
    float leftPan = 0.0f;

    void resetOscillators (bool modulated) noexcept;

    // The modulator depends only on itself and the pitch, so it runs one sample ahead: its output for
    // the coming sample is ready when rendering starts, and working out the next one overlaps with
    // the carrier's work. The results are the same as in step.
    void advanceModulator() noexcept;
};
