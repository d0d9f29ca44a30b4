#include "support/AudioThread.h"
#include "support/DisplayLock.h"
#include "support/EditorRig.h"
#include "support/WindowProtocolAtoms.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace
{
double threadSeconds()
{
    timespec now{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + static_cast<double> (now.tv_nsec) * 1.0e-9;
}

// Renders blocks in step with the wall clock, as a host's audio device asks for them.
void keepRealTime (int blocksDone, std::chrono::steady_clock::time_point start, int blockSize,
                   double sampleRate)
{
    const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration> (
                                 std::chrono::duration<double> (blocksDone * blockSize / sampleRate));
    std::this_thread::sleep_until (due);
}
} // namespace

// The editor open in a real window on the display for ten seconds while a host's audio thread
// plays the processor in real time at 120 BPM, all six tracks at x4 (or with the transport
// stopped), and the message loop runs as the application's does. Reports the message thread's
// processor time as a share of one core. Arguments: width, height, and 1 playing or 0 stopped.
static void editorWhilePlaying (benchmark::State& state)
{
    constexpr int blockSize = 512;
    constexpr double sampleRate = 48000.0;
    constexpr double seconds = 10.0;

    const WindowProtocolAtoms atoms;
    juce::ScopedJuceInitialiser_GUI juce;
    const DisplayLock display;
    EditorRig rig;
    auto& processor = *rig.processor;
    auto& editor = *rig.editor;
    const bool playing = state.range (2) != 0;

    for (int t = 0; t < KEPDrumAudioProcessorEditor::numVoices; ++t)
    {
        auto* speed = processor.getTrackSettingHolder (0, t, 0);
        speed->setValueNotifyingHost (speed->convertTo0to1 (7.0f)); // "x4"
    }

    AudioThread audio (processor, blockSize, playing);
    editor.setSize (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)));
    editor.addToDesktop (0);
    editor.setVisible (true);
    // Opened and settled: the first paints and the frequency labels' captions come back.
    pumpFor (1500);

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        audio.start ([start] (int blocksDone) { keepRealTime (blocksDone, start, blockSize, sampleRate); });

        const double cpuBefore = threadSeconds();
        const auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration> (
                                     std::chrono::duration<double> (seconds));

        // The application's loop: wait for the next message or timer, run it.
        while (std::chrono::steady_clock::now() < end)
            juce::dispatchNextMessageOnSystemQueue (false);

        const double cpu = threadSeconds() - cpuBefore;
        const double wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        audio.stop();

        state.counters["message_thread_cpu_percent"] = 100.0 * cpu / wall;
    }

    editor.removeFromDesktop();
}
BENCHMARK (editorWhilePlaying)
    ->Args ({1069, 802, 1})
    ->Args ({1706, 1279, 1})
    ->Args ({1069, 802, 0})
    ->Args ({1706, 1279, 0})
    ->Iterations (1)
    ->Unit (benchmark::kSecond);
