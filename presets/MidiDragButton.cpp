#include "MidiDragButton.h"

#include "FileWriting.h"

#include "engine/ConstantTables.h"
#include "engine/KEPDrumAudioProcessor.h"
#include "platform/PrivateFolder.h"
#include "platform/SystemFolders.h"

#include <cmath>

namespace KEP
{
namespace
{
constexpr int velocity = 114;

// Note n stands for 16.3516 * 2^(n / 12) Hz, the pitch that a MIDI hit of note n plays.
int noteForFrequency (float hz)
{
    return static_cast<int> (12.0 * std::log2 (static_cast<double> (hz) / 16.3516));
}
} // namespace

MidiDragButton::MidiDragButton (KEPDrumAudioProcessor& processorToUse)
    : juce::TextButton (juce::String()), processor (processorToUse)
{
    dragStarter = [] (const juce::StringArray& files, bool canMoveFiles)
    { return juce::DragAndDropContainer::performExternalDragDropOfFiles (files, canMoveFiles); };
}

// The last export stays where it is: a host may still be reading the dropped file.
MidiDragButton::~MidiDragButton() = default;

void MidiDragButton::mouseDown (const juce::MouseEvent&)
{
    // Replaces the button's own handling: no pressed look, no click. Every press writes into a
    // folder of its own, so no other user or instance can plant or share the file.
    dragPending = false;

    if (tempFolder != juce::File())
        tempFolder.deleteRecursively();

    tempFolder = juce::File();
    tempMidiFile = juce::File();

    const auto temporary = findTemporaryFolder();

    if (!temporary)
        return;

    const auto folder = makePrivateFolder (*temporary, "tuvakMidi_");

    if (!folder)
        return;

    tempFolder = *folder;
    tempMidiFile = tempFolder.getChildFile (fileName);

    if (tempMidiFile.create().wasOk())
        dragPending = writeMidiFile (tempMidiFile);
}

void MidiDragButton::mouseDrag (const juce::MouseEvent&)
{
    // One drag per press: a further one could start after the button is up and drop at once.
    if (!dragPending || !tempMidiFile.existsAsFile())
        return;

    dragPending = false;

    if (dragStarter)
        dragStarter (juce::StringArray (tempMidiFile.getFullPathName()), true);
}

bool MidiDragButton::writeMidiFile (const juce::File& file)
{
    return writeTracks (file, 0, KEPDrumAudioProcessor::numTracks);
}

bool MidiDragButton::writeTracks (const juce::File& file, int firstTrack, int numTracksToWrite) const
{
    if (!file.existsAsFile())
        return false;

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (ticksPerQuarterNote);

    for (int t = firstTrack; t < firstTrack + numTracksToWrite; ++t)
        addTrack (midi, t);

    return writeToFile (midi, file);
}

void MidiDragButton::addTrack (juce::MidiFile& midi, int track) const
{
    juce::MidiMessageSequence sequence;
    const auto& player = processor.trackPlayers[static_cast<size_t> (track)];
    const auto& voice = processor.voices[static_cast<size_t> (track)];
    const auto* locks = player.stepLocks.load();
    const auto* times = player.stepTimes.load();
    const auto* startValue = voice.parameterValues[DrumVoiceBase::frequencyStart];

    // Before the processor is prepared no step tables are set: the track stays empty.
    if (locks != nullptr && times != nullptr && player.maskValue != nullptr &&
        player.lengthValue != nullptr && player.speedValue != nullptr && startValue != nullptr)
    {
        const int mask = TrackPlayer::truncatedWithin (player.maskValue->load(), 0, 0xffff);
        const int channel = track + 1;

        for (int k = 0; k < TrackPlayer::truncatedWithin (player.lengthValue->load(), 0, 16); ++k)
        {
            if ((mask & (1 << k)) == 0)
                continue;

            const int speed = TrackPlayer::truncatedWithin (player.speedValue->load(), 1, 10);
            const float c = 4000.0f / static_cast<float> (SpeedDivisions[static_cast<size_t> (speed - 1)]);
            // The full Time fraction of the step: the player's 0.99 is left out.
            const float d = times[k].getValue() * c;
            const float x = juce::jlimit (
                0.0f, 1.0f,
                locks[k * KEPDrumAudioProcessor::numStepValues + DrumVoiceBase::frequencyStart].getValue());
            // The step's start frequency as the voice's range gives it, without the voice's halving
            // (doubling a halved float is exact).
            const float f = 2.0f * FMVoice::stepFrequency (startValue->load(), x);
            const int note = noteForFrequency (f);
            const float onTime = static_cast<float> (k) * c + d;
            const float offTime = static_cast<float> (k) * c + c / 2.0f + d;

            sequence.addEvent (juce::MidiMessage::noteOn (channel, note, static_cast<juce::uint8> (velocity)),
                               static_cast<double> (onTime));
            sequence.addEvent (juce::MidiMessage::noteOff (channel, note, static_cast<juce::uint8> (0)),
                               static_cast<double> (offTime));
        }
    }

    midi.addTrack (sequence);
}

bool MidiDragButton::writeToFile (const juce::MidiFile& midi, const juce::File& file)
{
    juce::MemoryOutputStream bytes;

    if (!midi.writeTo (bytes, 1))
        return false;

    return writeWhole (file, bytes.getMemoryBlock());
}
} // namespace KEP
