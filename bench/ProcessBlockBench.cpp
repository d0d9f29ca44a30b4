#include "engine/KEPDrumAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// A host transport that keeps playing at a fixed tempo.
class RunningPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    void advance (int numSamples)
    {
        samples += numSamples;
        info.setTimeInSamples (samples);
        info.setPpqPosition (static_cast<double> (samples) * 120.0 / (60.0 * 48000.0));
    }

    PositionInfo info = []
    {
        PositionInfo p;
        p.setBpm (120.0);
        p.setPpqPosition (0.0);
        p.setIsPlaying (true);
        return p;
    }();
    juce::int64 samples = 0;
};

void setPlain (KEPDrumAudioProcessor& processor, const juce::String& id, float plain)
{
    auto* parameter = processor.getParameterState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}
} // namespace

// The heaviest steady load: six tracks hitting every step at x12, in Mix with 1 s releases, so all
// six voices sound all the time. The rate shows how many times faster than real time it runs.
static void processSixBusyTracks (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int blockSize = static_cast<int> (state.range (0));
    auto processor = std::make_unique<KEPDrumAudioProcessor>();
    RunningPlayHead playHead;

    for (int t = 0; t < 6; ++t)
    {
        processor->getTrackMaskHolder (0, t)->setValue (1.0f);       // every step
        processor->getTrackSettingHolder (0, t, 0)->setValue (1.0f); // x12
        processor->getTrackSettingHolder (0, t, 1)->setValue (1.0f); // 16 steps
        const int n = t + 1;
        setPlain (*processor, "VOICE" + juce::String (n) + " ALGO", 1.0f); // Mix
        setPlain (*processor, "VOICE" + juce::String (n) + " RELEASE1", 1.0f);
        setPlain (*processor, "VOICE" + juce::String (n) + " RELEASE2", 1.0f);
        setPlain (*processor, "VOICE" + juce::String (n) + " SPEED", 0.5f);
    }

    processor->setPlayHead (&playHead);
    processor->prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (14, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        processor->processBlock (buffer, midi);
        playHead.advance (blockSize);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const double samples = static_cast<double> (state.iterations()) * blockSize;
    state.counters["xRealTime"] = benchmark::Counter (samples / 48000.0, benchmark::Counter::kIsRate);
    processor->setPlayHead (nullptr);
}

BENCHMARK (processSixBusyTracks)->Arg (32)->Arg (256)->Arg (2048)->Unit (benchmark::kMicrosecond);
