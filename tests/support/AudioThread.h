#pragma once

#include "engine/KEPDrumAudioProcessor.h"
#include "support/ScriptedPlayHead.h"

#include <atomic>
#include <functional>
#include <thread>

// A host's audio thread: blocks of a fixed size at 48 kHz and 120 BPM, the transport playing unless
// told otherwise, rendered on a thread of their own, either so many at a time (returning once they
// are done) or on and on until stopped. Nothing of the output is kept.
class AudioThread
{
public:
    explicit AudioThread (KEPDrumAudioProcessor& processorToDrive, int blockSizeToUse = 512,
                          bool transportPlaying = true)
        : processor (processorToDrive), blockSize (blockSizeToUse), playing (transportPlaying),
          head (120.0, 0.0, transportPlaying),
          buffer (processorToDrive.getTotalNumOutputChannels(), blockSizeToUse)
    {
        processor.setPlayHead (&head);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    ~AudioThread()
    {
        stop();
        processor.setPlayHead (nullptr);
    }

    AudioThread (const AudioThread&) = delete;
    AudioThread& operator= (const AudioThread&) = delete;

    void render (int blocks)
    {
        call (
            [this, blocks]
            {
                for (int i = 0; i < blocks; ++i)
                    renderBlock();
            });
    }

    // Runs work on a thread of its own, as a host's thread does, and returns once it is done.
    static void call (const std::function<void()>& work) { std::thread (work).join(); }

    // Renders blocks until stop(), calling beforeBlock with the count of blocks done before each.
    void start (std::function<void (int)> beforeBlock)
    {
        running = true;
        thread = std::thread (
            [this, beforeBlock = std::move (beforeBlock)]
            {
                while (running)
                {
                    beforeBlock (blocksDone.load());
                    renderBlock();
                }
            });
    }

    void stop()
    {
        running = false;

        if (thread.joinable())
            thread.join();
    }

    void waitForBlocks (int count) const
    {
        for (const int target = blocksDone.load() + count; blocksDone.load() < target;)
            std::this_thread::yield();
    }

private:
    void renderBlock()
    {
        midi.clear();
        processor.processBlock (buffer, midi);
        // A stopped host holds its position.
        if (playing)
            head.advance (blockSize, sampleRate);
        ++blocksDone;
    }

    static constexpr double sampleRate = 48000.0;
    KEPDrumAudioProcessor& processor;
    const int blockSize;
    const bool playing;
    ScriptedPlayHead head;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<int> blocksDone{0};
};
