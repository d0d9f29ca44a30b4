#include "BinaryData.h"
#include "engine/KEPDrumAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

// Checks every factory program by ear's proxy: renders its selected pattern through the whole
// processor as a host would, and reports the main mix's peak and share of energy below 20 Hz, and
// each track's own peak and share below 150 Hz. A track whose pattern has steps but whose auxiliary
// output stays silent, a main mix at or above 0 dBFS, or a main mix with more than 5 % of its
// energy below 20 Hz (a thump of DC, not a sound) fails the program. Given the folder of the
// readable sources, it also fails a hat, snare or clap (by the voice's name there) that sounds
// with more than 20 % of its energy below 150 Hz. With a folder argument it also writes each
// render as a WAV file.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int bars = 8;
constexpr double mainCutoff = 20.0;
constexpr double mainLowShareLimit = 0.05;
constexpr double trackCutoff = 150.0;
constexpr double highVoiceLowShareLimit = 0.2;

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

// In-place radix-2 transform; the size is a power of two.
void transform (std::vector<std::complex<double>>& x)
{
    const size_t n = x.size();

    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;

        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;

        j ^= bit;

        if (i < j)
            std::swap (x[i], x[j]);
    }

    for (size_t length = 2; length <= n; length <<= 1)
    {
        const auto step = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi / (double)length);

        for (size_t start = 0; start < n; start += length)
        {
            std::complex<double> w (1.0);

            for (size_t k = 0; k < length / 2; ++k, w *= step)
            {
                const auto odd = x[start + k + length / 2] * w;
                x[start + k + length / 2] = x[start + k] - odd;
                x[start + k] += odd;
            }
        }
    }
}

// The share of a stereo render's energy below the cutoff: one transform of the whole render,
// zero-padded to a power of two, with the left channel as the real part and the right as the
// imaginary part. Bins k and N - k together hold both channels' energy at that frequency, so the
// share is the sum of |X|^2 over the bins within the cutoff of 0 Hz (both sides) over the sum
// over all bins. A silent render has no share.
double lowShare (const juce::AudioBuffer<float>& audio, int firstChannel, double cutoff)
{
    const int length = audio.getNumSamples();
    size_t n = 1;

    while (n < (size_t)length)
        n <<= 1;

    std::vector<std::complex<double>> x (n);
    const auto* left = audio.getReadPointer (firstChannel);
    const auto* right = audio.getReadPointer (firstChannel + 1);

    for (int i = 0; i < length; ++i)
        x[(size_t)i] = {left[i], right[i]};

    transform (x);
    const auto lastLowBin = (size_t)std::ceil (cutoff * (double)n / sampleRate) - 1;
    double low = 0.0, total = 0.0;

    for (size_t k = 0; k < n; ++k)
    {
        const double energy = std::norm (x[k]);
        total += energy;
        low += juce::jmin (k, n - k) <= lastLowBin ? energy : 0.0;
    }

    return total > 0.0 ? low / total : 0.0;
}

// Which voices a program's readable source names a hat, snare or clap: a "voice <n> <name>" line
// whose name (up to a colon) has one of those words. None without a source folder; nothing at all
// when the folder lacks the program's source, so that a renamed program cannot pass unchecked.
std::optional<std::array<bool, 6>> readHighVoices (const juce::File& sources, const juce::String& programName)
{
    std::array<bool, 6> high{};

    if (sources == juce::File())
        return high;

    const auto source = sources.getChildFile ("preset" + programName + ".txt");

    if (!source.existsAsFile())
        return std::nullopt;

    juce::StringArray lines;
    lines.addLines (source.loadFileAsString());
    const juce::StringArray highWords{"hat", "hats", "snare", "clap"};

    for (const auto& line : lines)
    {
        const auto name = line.upToFirstOccurrenceOf ("#", false, false)
                              .upToFirstOccurrenceOf (":", false, false)
                              .toLowerCase();
        const auto words = juce::StringArray::fromTokens (name, true);
        const int voice = words[1].getIntValue();

        if (words.size() < 3 || words[0] != "voice" || voice < 1 || voice > 6)
            continue;

        for (int w = 2; w < words.size(); ++w)
            high[(size_t)voice - 1] = high[(size_t)voice - 1] || highWords.contains (words[w]);
    }

    return high;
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
bool renderProgram (int index, const juce::File& sources, const juce::File& waveFolder)
{
    KEPDrumAudioProcessor processor;
    const auto name = processor.getProgramName (index);
    const auto rawName = name.replaceCharacter (' ', '_');
    const auto facts = readFacts (rawName);
    const auto highVoices = readHighVoices (sources, rawName);

    processor.setCurrentProgram (index);
    processor.getSkipRandom().setSeed (1); // the same skips on every run, so renders compare
    PlayingHead head (facts.tempo);
    processor.setPlayHead (&head);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    const auto totalSamples = (int)std::ceil (bars * 4.0 * 60.0 / facts.tempo * sampleRate);
    juce::AudioBuffer<float> block (processor.getTotalNumOutputChannels(), blockSize);
    juce::AudioBuffer<float> outputs (processor.getTotalNumOutputChannels(), totalSamples);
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

        for (int c = 0; c < outputs.getNumChannels(); ++c)
            outputs.copyFrom (c, start, block, c, 0, count);

        for (int c = 0; c < 2; ++c)
            mainPeak = juce::jmax (mainPeak, block.getMagnitude (c, 0, count));

        for (int t = 0; t < 6; ++t)
            trackPeaks[(size_t)t] =
                juce::jmax (trackPeaks[(size_t)t], block.getMagnitude (2 + t * 2, 0, count));
    }

    processor.releaseResources();
    processor.setPlayHead (nullptr);

    const double mainLow = lowShare (outputs, 0, mainCutoff);
    bool passes = mainPeak < 1.0f && mainLow <= mainLowShareLimit && highVoices.has_value();
    juce::String tracks;

    for (int t = 0; t < 6; ++t)
    {
        const bool used = facts.masks[(size_t)t] != 0;
        const bool sounds = trackPeaks[(size_t)t] > 1.0e-3f;
        passes = passes && (sounds || !used);
        tracks << juce::String::formatted (" %6.1f%s", decibels (trackPeaks[(size_t)t]),
                                           used && !sounds ? "!" : (used ? " " : "-"));

        const bool high = highVoices.has_value() && (*highVoices)[(size_t)t];

        if (sounds)
        {
            const double low = lowShare (outputs, 2 + t * 2, trackCutoff);
            const bool thumps = high && low > highVoiceLowShareLimit;
            passes = passes && !thumps;
            tracks << juce::String::formatted ("%3.0f%%%s", 100.0 * low, thumps ? "!" : (high ? "*" : " "));
        }
        else
        {
            tracks << (high ? "    *" : "     ");
        }
    }

    std::printf ("%2d %-16s %5.0f bpm  main %6.1f dBFS %5.1f%%  tracks%s  %s\n", index, name.toRawUTF8(),
                 facts.tempo, decibels (mainPeak), 100.0 * mainLow, tracks.toRawUTF8(),
                 passes ? "ok" : (highVoices.has_value() ? "FAIL" : "FAIL (no source)"));

    if (waveFolder != juce::File())
    {
        juce::AudioBuffer<float> mainMix (outputs.getArrayOfWritePointers(), 2, totalSamples);
        writeWave (waveFolder.getChildFile (rawName + ".wav"), mainMix);
    }

    return passes;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI framework;
    const auto here = juce::File::getCurrentWorkingDirectory();
    juce::File sources, waveFolder;
    int next = 1;

    if (argc > next + 1 && juce::String (argv[next]) == "--sources")
    {
        sources = here.getChildFile (argv[next + 1]);
        next += 2;
    }

    if (argc > next)
    {
        waveFolder = here.getChildFile (argv[next]);
        waveFolder.createDirectory();
    }

    std::printf ("Peaks in dBFS over %d bars of each program's selected pattern, and shares of energy below\n"
                 "%.0f Hz (main mix; more than %.0f %% fails) and %.0f Hz (per track: its own output;\n"
                 "- marks a track without steps, ! one with steps that stayed silent, * a hat, snare or\n"
                 "clap, ! after its share one above %.0f %%).\n",
                 bars, mainCutoff, 100.0 * mainLowShareLimit, trackCutoff, 100.0 * highVoiceLowShareLimit);

    const int programs = KEPDrumAudioProcessor().getNumPrograms();
    int failures = 0;

    for (int i = 0; i < programs; ++i)
        failures += renderProgram (i, sources, waveFolder) ? 0 : 1;

    std::printf ("%d of %d programs pass\n", programs - failures, programs);
    return failures == 0 ? 0 : 1;
}
