#include "BinaryData.h"
#include "engine/KEPDrumAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdio>
#include <memory>

// Checks every factory program by ear's proxy: renders its selected pattern through the whole
// processor as a host would, and reports the main mix's peak and each track's own output. A track
// whose pattern has steps but whose auxiliary output stays silent, or a main mix at or above
// 0 dBFS, fails the program. With a folder argument it also writes each render as a WAV file.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int bars = 8;

// A host transport that plays from the first beat at a fixed tempo.
class PlayingHead : public juce::AudioPlayHead
{
public:
    explicit PlayingHead (double tempo) : bpm (tempo) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature{4, 4});
        info.setTimeInSamples (samples);
        info.setTimeInSeconds ((double)samples / sampleRate);
        info.setPpqPosition ((double)samples / sampleRate * bpm / 60.0);
        return info;
    }

    void advance (int numSamples) { samples += numSamples; }

private:
    double bpm;
    int64_t samples = 0;
};

double decibels (float peak)
{
    return peak > 0.0f ? 20.0 * std::log10 ((double)peak) : -999.0;
}

struct ProgramFacts
{
    double tempo = 120.0; // programs carry no tempo of their own
    int selectedPattern = 0;
    std::array<int, 6> masks{};
};

// What the program's own stream says: its selected pattern and that pattern's masks.
ProgramFacts readFacts (const juce::String& programName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (("preset" + programName + "_bin").toRawUTF8(), size);
    const auto tree = juce::ValueTree::readFromData (data, (size_t)juce::jmax (0, size));
    ProgramFacts facts;
    facts.selectedPattern = (int)tree.getChildWithProperty ("id", "PATTERN").getProperty ("value", 0.0);
    const auto pattern = tree.getChildWithName ("miscData")
                             .getChildWithName ("pattern" + juce::String (facts.selectedPattern + 1));

    for (int t = 0; t < 6; ++t)
    {
        const double mask = pattern.getChildWithName ("track" + juce::String (t + 1))
                                .getProperty ("mask" + juce::String (t + 1), 0.0);
        facts.masks[(size_t)t] = juce::roundToInt (mask * 65535.0);
    }

    return facts;
}

void writeWave (const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int)audio.getNumChannels(), 24, {}, 0));

    if (writer == nullptr)
        return;

    stream.release(); // the writer owns it now
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

// Renders one program; true when it passes.
bool renderProgram (int index, const juce::File& waveFolder)
{
    KEPDrumAudioProcessor processor;
    const auto name = processor.getProgramName (index);
    const auto rawName = name.replaceCharacter (' ', '_');
    const auto facts = readFacts (rawName);

    processor.setCurrentProgram (index);
    PlayingHead head (facts.tempo);
    processor.setPlayHead (&head);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    const auto totalSamples = (int)std::ceil (bars * 4.0 * 60.0 / facts.tempo * sampleRate);
    juce::AudioBuffer<float> block (processor.getTotalNumOutputChannels(), blockSize);
    juce::AudioBuffer<float> mainMix (2, totalSamples);
    std::array<float, 6> trackPeaks{};
    float mainPeak = 0.0f;
    juce::MidiBuffer midi;

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        const int count = juce::jmin (blockSize, totalSamples - start);
        block.setSize (block.getNumChannels(), count, false, false, true);
        block.clear();
        processor.processBlock (block, midi);
        head.advance (count);

        for (int c = 0; c < 2; ++c)
        {
            mainMix.copyFrom (c, start, block, c, 0, count);
            mainPeak = juce::jmax (mainPeak, block.getMagnitude (c, 0, count));
        }

        for (int t = 0; t < 6; ++t)
            trackPeaks[(size_t)t] =
                juce::jmax (trackPeaks[(size_t)t], block.getMagnitude (2 + t * 2, 0, count));
    }

    processor.releaseResources();
    processor.setPlayHead (nullptr);

    bool passes = mainPeak < 1.0f;
    juce::String tracks;

    for (int t = 0; t < 6; ++t)
    {
        const bool used = facts.masks[(size_t)t] != 0;
        const bool sounds = trackPeaks[(size_t)t] > 1.0e-3f;
        passes = passes && (sounds || !used);
        tracks << juce::String::formatted (" %6.1f%s", decibels (trackPeaks[(size_t)t]),
                                           used && !sounds ? "!" : (used ? " " : "-"));
    }

    std::printf ("%2d %-16s %5.0f bpm  main %6.1f dBFS  tracks%s  %s\n", index, name.toRawUTF8(), facts.tempo,
                 decibels (mainPeak), tracks.toRawUTF8(), passes ? "ok" : "FAIL");

    if (waveFolder != juce::File())
        writeWave (waveFolder.getChildFile (rawName + ".wav"), mainMix);

    return passes;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI framework;
    juce::File waveFolder;

    if (argc > 1)
    {
        waveFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
        waveFolder.createDirectory();
    }

    std::printf ("Peaks in dBFS over %d bars of each program's selected pattern; per track: its own output\n"
                 "(- marks a track without steps, ! one with steps that stayed silent).\n",
                 bars);

    const int programs = KEPDrumAudioProcessor().getNumPrograms();
    int failures = 0;

    for (int i = 0; i < programs; ++i)
        failures += renderProgram (i, waveFolder) ? 0 : 1;

    std::printf ("%d of %d programs pass\n", programs - failures, programs);
    return failures == 0 ? 0 : 1;
}
