#include "engine/FMVoice.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockLength = 4800;

// A sounding voice with everything in use: feedback 1, 1 s releases and a pitch sweep.
struct BenchVoice
{
    std::array<std::atomic<float>, DrumVoiceBase::numParameters> raw;
    FMVoice voice;

    BenchVoice (float algorithm, float ratio, float wave)
    {
        const std::array<float, DrumVoiceBase::numParameters> values{
            0.8f, 0.4f, 900.0f, 55.0f, ratio, 0.5f, wave, 1.0f, 1.0f, 1.0f, algorithm};
        for (size_t k = 0; k < raw.size(); ++k)
        {
            raw[k] = values[k];
            voice.parameterValues[k] = &raw[k];
        }
        voice.prepare (sampleRate);
        voice.startHit (nullptr);
    }

    float renderBlock()
    {
        float sum = 0.0f;
        for (int n = 0; n < blockLength; ++n)
        {
            if (voice.finished)
                voice.startHit (nullptr);
            voice.renderNextSample();
            sum += voice.outL + voice.outR;
        }
        return sum;
    }
};

void reportRates (benchmark::State& state, int voices)
{
    const auto frames = static_cast<double> (state.iterations()) * blockLength;
    state.SetItemsProcessed (static_cast<int64_t> (frames * voices));
    // How many times faster than real time at 48 kHz, for all the voices together.
    state.counters["xRealTime"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
}
} // namespace

// Voice-samples per second of one sounding voice; the argument is the algorithm (0 FM, 1 Mix).
static void oneVoice (benchmark::State& state)
{
    BenchVoice bench (static_cast<float> (state.range (0)), 0.37f, 0.3f);
    for (auto _ : state)
        benchmark::DoNotOptimize (bench.renderBlock());
    reportRates (state, 1);
}
BENCHMARK (oneVoice)->Arg (0)->Arg (1);

// Six voices sounding at once, as the processor renders them, sample by sample in turn.
static void sixVoices (benchmark::State& state)
{
    const auto algorithm = static_cast<float> (state.range (0));
    std::array<BenchVoice, 6> voices{BenchVoice{algorithm, 0.0f, 0.0f},   BenchVoice{algorithm, 0.2f, 0.15f},
                                     BenchVoice{algorithm, 0.37f, 0.3f},  BenchVoice{algorithm, 0.55f, 0.5f},
                                     BenchVoice{algorithm, 0.73f, 0.72f}, BenchVoice{algorithm, 0.91f, 0.9f}};
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int n = 0; n < blockLength; ++n)
        {
            for (auto& v : voices)
            {
                if (v.voice.finished)
                    v.voice.startHit (nullptr);
                v.voice.renderNextSample();
                sum += v.voice.outL + v.voice.outR;
            }
        }
        benchmark::DoNotOptimize (sum);
    }
    reportRates (state, 6);
}
BENCHMARK (sixVoices)->Arg (0)->Arg (1);
