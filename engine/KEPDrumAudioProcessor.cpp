#include "KEPDrumAudioProcessor.h"

#include "BinaryData.h"
#include "ConstantTables.h"
#include "ParameterLayout.h"
#include "PatternTreeNames.h"
#include "StateBlob.h"
#include "platform/MtsClient.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int holdersPerPattern = KEPDrumAudioProcessor::numTracks * KEPDrumAudioProcessor::numSteps *
                                  KEPDrumAudioProcessor::numStepValues; // 1056
constexpr int holdersPerTrack = KEPDrumAudioProcessor::numSteps * KEPDrumAudioProcessor::numStepValues; // 176
constexpr int tracksInStore = KEPDrumAudioProcessor::numPatterns * KEPDrumAudioProcessor::numTracks;
constexpr int stepsInStore = tracksInStore * KEPDrumAudioProcessor::numSteps;

bool isPatternIndex (int pattern)
{
    return pattern >= 0 && pattern < KEPDrumAudioProcessor::numPatterns;
}

bool isTrackIndex (int track)
{
    return track >= 0 && track < KEPDrumAudioProcessor::numTracks;
}

bool isStepIndex (int step)
{
    return step >= 0 && step < KEPDrumAudioProcessor::numSteps;
}

// A stored pattern value as the normalised value for its holder; what is not a finite number reads
// as 0, like an absent value.
float storedNormalisedValue (const juce::var& stored)
{
    const auto v = static_cast<double> (stored);
    return std::isfinite (v) ? static_cast<float> (juce::jlimit (-1.0, 2.0, v)) : 0.0f;
}

// A host parameter value that is not a finite number would reach the audio thread as one; the
// parameter state reads a missing value as the parameter's default instead.
void dropNonFiniteParameterValues (juce::ValueTree& state)
{
    static const juce::Identifier parameterType{"PARAM"}, valueProperty{"value"};

    for (auto child : state)
        if (child.hasType (parameterType) && child.hasProperty (valueProperty) &&
            !std::isfinite (static_cast<double> (child.getProperty (valueProperty))))
            child.removeProperty (valueProperty, nullptr);
}

juce::String holderId (int pattern, int track)
{
    return "P" + juce::String (pattern) + "T" + juce::String (track);
}
} // namespace

KEPDrumAudioProcessor::BusesProperties KEPDrumAudioProcessor::makeBusesProperties()
{
    auto buses = BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true);

    for (int n = 1; n <= 6; ++n)
        buses = buses.withOutput ("Aux " + juce::String (n), juce::AudioChannelSet::stereo(), true);

    return buses;
}

KEPDrumAudioProcessor::KEPDrumAudioProcessor (StartState start)
    : juce::AudioProcessor (makeBusesProperties()),
      parameters (*this, nullptr, "Parameters", createParameterLayout())
{
    mtsClient = MTS_RegisterClient();

    buildPatternStore (miscData);

    if (parameters.state.isValid())
        parameters.state.appendChild (miscData, nullptr);

    buildFactoryPresetList();

    for (int n = 1; n <= numTracks; ++n)
    {
        auto& voice = voices[static_cast<size_t> (n - 1)];

        for (size_t k = 0; k < voiceParameterIdSuffixes.size(); ++k)
            voice.parameterValues[k] =
                parameters.getRawParameterValue (voiceParameterId (n, voiceParameterIdSuffixes[k]));
    }

    for (int n = 1; n <= numTracks; ++n)
    {
        const auto t = static_cast<size_t> (n - 1);
        auto& player = trackPlayers[t];
        player.maskValue = parameters.getRawParameterValue (trackParameterId (n, " MASK"));
        player.lengthValue = parameters.getRawParameterValue (trackParameterId (n, " LENGTH"));
        player.speedValue = parameters.getRawParameterValue (trackParameterId (n, " SPEED"));
        player.toggleValue = parameters.getRawParameterValue (voiceParameterId (n, " TOGGLE"));
        player.soloValue = parameters.getRawParameterValue (voiceParameterId (n, " SOLO"));
        player.setRandom (&skipRandom);

        trackMaskParameters[t] = parameters.getParameter (trackParameterId (n, " MASK"));
        trackSpeedParameters[t] = parameters.getParameter (trackParameterId (n, " SPEED"));
        trackLengthParameters[t] = parameters.getParameter (trackParameterId (n, " LENGTH"));
    }

    localBpmValue = parameters.getRawParameterValue ("LOCAL BPM");
    patternValue = parameters.getRawParameterValue ("PATTERN");

    // Every new instance starts with the default program, which is then the current one: a host
    // shows its name and takes a choice of any other program as a change.
    const auto defaultProgramIndex =
        static_cast<int> (std::find (factoryProgramNames.begin(), factoryProgramNames.end(), "VA808") -
                          factoryProgramNames.begin());
    int defaultProgramSize = 0;
    const auto* defaultProgram = programResource (defaultProgramIndex, defaultProgramSize);

    if (start == StartState::defaultProgram && defaultProgram != nullptr)
    {
        // Before its first block a new instance has no pattern loaded: that block loads it.
        restoreState (defaultProgram, defaultProgramSize, false);
        currentProgramIndex = defaultProgramIndex;
    }
}

KEPDrumAudioProcessor::~KEPDrumAudioProcessor()
{
    if (mtsClient != nullptr)
        MTS_DeregisterClient (mtsClient);
}

//==============================================================================
// Pattern store

void KEPDrumAudioProcessor::buildPatternStore (juce::ValueTree& tree)
{
    if (!stepLockStore.empty())
        return;

    using Kind = PatternValueHolder::Kind;
    const auto& names = PatternTreeNames::get();

    stepLockStore.reserve (static_cast<size_t> (numPatterns * holdersPerPattern));
    stepTimeStore.reserve (static_cast<size_t> (stepsInStore));
    stepSkipStore.reserve (static_cast<size_t> (stepsInStore));
    trackMaskStore.reserve (static_cast<size_t> (tracksInStore));
    trackSpeedLengthStore.reserve (static_cast<size_t> (tracksInStore * 2));

    // Every step tree starts alike; copying one is far cheaper than setting 13 properties anew.
    juce::ValueTree stepPrototype (names.step[0]);

    for (const auto& name : names.value)
        stepPrototype.setProperty (name, 1.0, nullptr);

    stepPrototype.setProperty (names.time, 1.0, nullptr);
    stepPrototype.setProperty (names.skip, 1.0, nullptr);

    juce::ValueTree misc (names.miscData);
    char text[32];

    for (int p = 1; p <= numPatterns; ++p)
    {
        juce::ValueTree patternTree (names.pattern[static_cast<size_t> (p - 1)]);

        for (int t = 1; t <= numTracks; ++t)
        {
            const auto tIndex = static_cast<size_t> (t - 1);
            juce::ValueTree trackTree (names.track[tIndex]);
            trackTree.setProperty (names.mask[tIndex], 0, nullptr);
            patternTree.setProperty (names.trackSpeed, 0, nullptr);
            patternTree.setProperty (names.trackLength, 0, nullptr);

            const auto prefix = holderId (p, t);
            trackMaskStore.append (prefix + "mask", Kind::mask);
            trackSpeedLengthStore.append (prefix + "speed", Kind::speed);
            trackSpeedLengthStore.append (prefix + "length", Kind::length);

            // Time and Skip holders share one text per track.
            const auto timeAndSkipId = prefix + "S";

            for (int s = 1; s <= numSteps; ++s)
            {
                juce::ValueTree stepTree (names.step[static_cast<size_t> (s - 1)]);
                stepTree.copyPropertiesFrom (stepPrototype, nullptr);

                for (int k = 0; k < numStepValues; ++k)
                {
                    std::snprintf (text, sizeof (text), "P%dT%dS%dM%d", p, t, s, k);
                    stepLockStore.append (juce::String (text), Kind::stepValue);
                }

                stepTimeStore.append (timeAndSkipId, Kind::stepValue);
                stepSkipStore.append (timeAndSkipId, Kind::stepValue);
                trackTree.appendChild (stepTree, nullptr);
            }

            patternTree.appendChild (trackTree, nullptr);
        }

        misc.appendChild (patternTree, nullptr);
    }

    tree = misc;
}

PatternValueHolder* KEPDrumAudioProcessor::getTrackMaskHolder (int pattern, int track)
{
    if (!isPatternIndex (pattern) || !isTrackIndex (track))
        return nullptr;

    return &trackMaskStore[static_cast<size_t> (pattern * numTracks + track)];
}

PatternValueHolder* KEPDrumAudioProcessor::getTrackSettingHolder (int pattern, int track, int which)
{
    if (!isPatternIndex (pattern) || !isTrackIndex (track) || which < 0 || which > 1)
        return nullptr;

    return &trackSpeedLengthStore[static_cast<size_t> (pattern * numTracks * 2 + track * 2 + which)];
}

PatternValueHolder* KEPDrumAudioProcessor::getStepTimeHolder (int pattern, int track, int step)
{
    if (!isPatternIndex (pattern) || !isTrackIndex (track) || !isStepIndex (step))
        return nullptr;

    return &stepTimeStore[static_cast<size_t> ((pattern * numTracks + track) * numSteps + step)];
}

PatternValueHolder* KEPDrumAudioProcessor::getStepSkipHolder (int pattern, int track, int step)
{
    if (!isPatternIndex (pattern) || !isTrackIndex (track) || !isStepIndex (step))
        return nullptr;

    return &stepSkipStore[static_cast<size_t> ((pattern * numTracks + track) * numSteps + step)];
}

PatternValueHolder* KEPDrumAudioProcessor::getStepValueHolder (int pattern, int track, int step, int k)
{
    if (!isPatternIndex (pattern) || !isTrackIndex (track) || !isStepIndex (step) || k < 0 ||
        k >= numStepValues)
        return nullptr;

    return &stepLockStore[static_cast<size_t> (pattern * holdersPerPattern + track * holdersPerTrack +
                                               step * numStepValues + k)];
}

//==============================================================================
// State

void KEPDrumAudioProcessor::writePatternStore (juce::ValueTree& tree)
{
    const auto& names = PatternTreeNames::get();

    for (int p = 0; p < numPatterns; ++p)
    {
        auto patternTree = tree.getOrCreateChildWithName (names.pattern[static_cast<size_t> (p)], nullptr);
        writePattern (p, patternTree);
    }
}

void KEPDrumAudioProcessor::writePattern (int p, juce::ValueTree& patternTree)
{
    const auto& names = PatternTreeNames::get();

    for (int t = 0; t < numTracks; ++t)
    {
        const auto tIndex = static_cast<size_t> (t);
        auto trackTree = patternTree.getOrCreateChildWithName (names.track[tIndex], nullptr);
        trackTree.setProperty (names.mask[tIndex], getTrackMaskHolder (p, t)->getValue(), nullptr);
        trackTree.setProperty (names.trackSpeed, getTrackSettingHolder (p, t, 0)->getValue(), nullptr);
        trackTree.setProperty (names.trackLength, getTrackSettingHolder (p, t, 1)->getValue(), nullptr);

        const auto* values = getStepValueHolder (p, t, 0, 0);

        for (int s = 0; s < numSteps; ++s)
        {
            auto stepTree = trackTree.getOrCreateChildWithName (names.step[static_cast<size_t> (s)], nullptr);

            for (int k = 0; k < numStepValues; ++k)
                stepTree.setProperty (names.value[static_cast<size_t> (k)],
                                      static_cast<double> (values[s * numStepValues + k].getValue()),
                                      nullptr);

            stepTree.setProperty (names.time, static_cast<double> (getStepTimeHolder (p, t, s)->getValue()),
                                  nullptr);
            stepTree.setProperty (names.skip, static_cast<double> (getStepSkipHolder (p, t, s)->getValue()),
                                  nullptr);
        }
    }
}

void KEPDrumAudioProcessor::readPatternStore (juce::ValueTree& tree)
{
    const auto& names = PatternTreeNames::get();

    for (int p = 0; p < numPatterns; ++p)
        readPattern (p, tree.getChildWithName (names.pattern[static_cast<size_t> (p)]));
}

void KEPDrumAudioProcessor::readPattern (int p, const juce::ValueTree& patternTree)
{
    const auto& names = PatternTreeNames::get();

    for (int t = 0; t < numTracks; ++t)
    {
        const auto tIndex = static_cast<size_t> (t);
        const auto trackTree = patternTree.getChildWithName (names.track[tIndex]);
        getTrackMaskHolder (p, t)->setValue (
            storedNormalisedValue (trackTree.getProperty (names.mask[tIndex])));
        getTrackSettingHolder (p, t, 0)->setValue (
            storedNormalisedValue (trackTree.getProperty (names.trackSpeed)));
        getTrackSettingHolder (p, t, 1)->setValue (
            storedNormalisedValue (trackTree.getProperty (names.trackLength)));

        auto* values = getStepValueHolder (p, t, 0, 0);

        for (int s = 0; s < numSteps; ++s)
        {
            const auto stepTree = trackTree.getChildWithName (names.step[static_cast<size_t> (s)]);

            for (int k = 0; k < numStepValues; ++k)
                values[s * numStepValues + k].setValue (
                    storedNormalisedValue (stepTree.getProperty (names.value[static_cast<size_t> (k)])));

            getStepTimeHolder (p, t, s)->setValue (storedNormalisedValue (stepTree.getProperty (names.time)));
            getStepSkipHolder (p, t, s)->setValue (storedNormalisedValue (stepTree.getProperty (names.skip)));
        }
    }
}

void KEPDrumAudioProcessor::storeTrackSettings (int pattern)
{
    if (!isPatternIndex (pattern))
        return;

    for (int t = 0; t < numTracks; ++t)
    {
        const auto tIndex = static_cast<size_t> (t);
        getTrackSettingHolder (pattern, t, 0)
            ->setValueNotifyingHost (trackSpeedParameters[tIndex]->getValue());
        getTrackSettingHolder (pattern, t, 1)
            ->setValueNotifyingHost (trackLengthParameters[tIndex]->getValue());
    }
}

void KEPDrumAudioProcessor::loadTrackSettings (int pattern)
{
    if (!isPatternIndex (pattern))
        return;

    for (int t = 0; t < numTracks; ++t)
    {
        const auto tIndex = static_cast<size_t> (t);
        trackSpeedParameters[tIndex]->setValueNotifyingHost (
            getTrackSettingHolder (pattern, t, 0)->getValue());
        trackLengthParameters[tIndex]->setValueNotifyingHost (
            getTrackSettingHolder (pattern, t, 1)->getValue());
    }
}

int KEPDrumAudioProcessor::storeLiveTrackValues()
{
    HandOverLock::Scoped handOver (patternHandOver);
    const int loaded = currentPatternIndex.load();

    if (isPatternIndex (loaded))
    {
        for (int t = 0; t < numTracks; ++t)
            getTrackMaskHolder (loaded, t)->setValue (
                trackMaskParameters[static_cast<size_t> (t)]->getValue());

        storeTrackSettings (loaded);
    }

    return loaded;
}

bool KEPDrumAudioProcessor::rewritePattern (int pattern, const std::function<void()>& write)
{
    // A host saving on its own thread must not catch the pattern half written.
    const std::lock_guard<std::recursive_mutex> guard (stateMutex);
    HandOverLock::Scoped handOver (patternHandOver);
    write();

    if (currentPatternIndex.load() != pattern)
        return false;

    // Loaded again at once, not by the next block: edits made before a block runs belong to the
    // rewritten pattern.
    loadSelectedPatternAfresh();
    patternChanged = true;
    return true;
}

void KEPDrumAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const std::lock_guard<std::recursive_mutex> guard (stateMutex);
    const auto& names = PatternTreeNames::get();

    storeLiveTrackValues();

    // A consistent copy, taken under the parameter state's own lock: the framework keeps writing
    // parameter values into the live tree on the message thread, and hosts save from other threads.
    auto state = parameters.copyState();
    auto misc = state.getChildWithName (names.miscData);

    if (!misc.isValid())
    {
        // A restored tree without pattern data: ours goes along, with whatever travels in it.
        misc = miscData.createCopy();
        state.appendChild (misc, nullptr);
    }

    writePatternStore (misc);
    state.setProperty (names.version, "1.3.1", nullptr);

    // The program that the state was made from: a host that selects it again after restoring the
    // state, as some do when they reopen a project, then changes nothing.
    state.setProperty (names.program, currentProgramIndex.load(), nullptr);

    destData.ensureSize (512 * 1024);
    juce::MemoryOutputStream stream (destData, false);
    state.writeToStream (stream);
}

void KEPDrumAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    announcer.restoreBegins();
    announcer.restoreEnds (restoreState (data, sizeInBytes, true));
}

bool KEPDrumAudioProcessor::restoreState (const void* data, int sizeInBytes, bool loadSelectedPattern)
{
    // Bytes that hold no well-formed tree change nothing at all: not the parameters, not the
    // patterns, not which pattern is loaded.
    auto tree = readStateTree (data, sizeInBytes);

    if (!tree.isValid())
        return false;

    dropNonFiniteParameterValues (tree);

    const std::lock_guard<std::recursive_mutex> guard (stateMutex);
    auto restoredMisc = tree.getChildWithName (PatternTreeNames::get().miscData);

    // A state saved with its program makes that program the current one; programs and older
    // states carry none and keep the current one.
    if (const auto* savedProgram = tree.getPropertyPointer (PatternTreeNames::get().program);
        savedProgram != nullptr && savedProgram->isInt() && static_cast<int> (*savedProgram) >= 0 &&
        static_cast<int> (*savedProgram) < numFactoryPrograms)
        currentProgramIndex = static_cast<int> (*savedProgram);

    {
        // One hand-over from the parameters to the loaded pattern: a block in between would store
        // the restored live values into the pattern loaded before, or play the holders half read.
        HandOverLock::Scoped handOver (patternHandOver);
        parameters.replaceState (tree);

        if (restoredMisc.isValid())
        {
            miscData = restoredMisc;
            readPatternStore (miscData);
        }

        // The selected pattern is loaded here rather than by the next block: hosts run none for a
        // bypassed or suspended plug-in or a project not yet played, and the edits made meanwhile
        // belong to it.
        if (loadSelectedPattern)
            loadSelectedPatternAfresh();
        else
            currentPatternIndex = -1;
    }

    if (loadSelectedPattern)
        patternChanged = true;

    stateRestored.exchange (true);
    return true;
}

//==============================================================================
// Audio

void KEPDrumAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // A rate that is not a finite positive number keeps the previous one.
    localPlayHead.setSampleRate (sampleRate);
    const double rate = localPlayHead.sampleRate;

    timing.secondsPerSample = 1.0 / rate;
    timing.ppqPerSample.resize (static_cast<size_t> (juce::jmax (1, maximumExpectedSamplesPerBlock)), 0.0);

    for (size_t t = 0; t < trackPlayers.size(); ++t)
    {
        trackPlayers[t].setVoice (&voices[t], &timing);
        voices[t].prepare (rate);
    }

    pointTrackPlayersAtLoadedPattern();
    prepared = true;
}

void KEPDrumAudioProcessor::releaseResources() {}

void KEPDrumAudioProcessor::pointTrackPlayersAtLoadedPattern()
{
    const int loaded = juce::jmax (0, currentPatternIndex.load());

    for (int t = 0; t < numTracks; ++t)
        trackPlayers[static_cast<size_t> (t)].setStepTables (getStepValueHolder (loaded, t, 0, 0),
                                                             getStepTimeHolder (loaded, t, 0),
                                                             getStepSkipHolder (loaded, t, 0));
}

void KEPDrumAudioProcessor::switchPattern (int pattern)
{
    const int leaving = currentPatternIndex.load();

    if (isPatternIndex (leaving))
    {
        for (int t = 0; t < numTracks; ++t)
            getTrackMaskHolder (leaving, t)
                ->setValue (trackMaskParameters[static_cast<size_t> (t)]->getValue());

        storeTrackSettings (leaving);
    }

    currentPatternIndex = pattern;

    for (int t = 0; t < numTracks; ++t)
        trackMaskParameters[static_cast<size_t> (t)]->setValueNotifyingHost (
            getTrackMaskHolder (pattern, t)->getValue());

    loadTrackSettings (pattern);
}

void KEPDrumAudioProcessor::loadPattern (int pattern)
{
    switchPattern (pattern);
    pointTrackPlayersAtLoadedPattern();
}

void KEPDrumAudioProcessor::loadSelectedPatternAfresh()
{
    // Nothing is stored: the pattern's own values replace the live ones.
    currentPatternIndex = -1;
    loadPattern (TrackPlayer::truncatedWithin (patternValue->load(), 0, numPatterns - 1));
}

void KEPDrumAudioProcessor::followSelectedPattern()
{
    if (patternValue->load() == static_cast<float> (currentPatternIndex.load()))
        return;

    // A save, restore or copy is moving pattern values right now: switch in the next block.
    if (!patternHandOver.tryLock())
        return;

    // Read again under the hand-over: a restore that ended in between has replaced the selection
    // too, and the block must load the restored one, not the one selected before it.
    const float selected = patternValue->load();
    const bool switching = selected != static_cast<float> (currentPatternIndex.load());

    if (switching)
        loadPattern (TrackPlayer::truncatedWithin (selected, 0, numPatterns - 1));

    patternHandOver.unlock();

    if (switching)
        patternChanged = true;
}

void KEPDrumAudioProcessor::runLocalTransportStep()
{
    if (localBpmValue != nullptr)
        localPlayHead.setTempo (static_cast<double> (localBpmValue->load()));

    if (playRequested.exchange (false))
        localPlayHead.togglePlaying();

    if (stopRequested.exchange (false))
        localPlayHead.stopAndRewind();
}

void KEPDrumAudioProcessor::handleNoteOn (int channel, int note, bool standalone)
{
    auto& voice = voices[static_cast<size_t> (channel - 1)];

    if (standalone)
    {
        voice.setTuningFromNote (note);
    }
    else if (mtsClient != nullptr)
    {
        // The tuning library counts MIDI channels from 0.
        if (!MTS_ShouldFilterNote (mtsClient, note, channel - 1))
        {
            // A frequency that is not a finite positive number counts as none: the tuning stays.
            const double frequency = MTS_NoteToFrequency (mtsClient, note, channel - 1);

            if (std::isfinite (frequency) && frequency > 0.0)
                voice.setTuningFrequency (frequency);
        }
    }
    else
    {
        voice.setTuningFrequency (440.0 * std::pow (2.0, (note - 69) / 12.0));
    }

    voice.startHit (static_cast<const float*> (nullptr));
}

void KEPDrumAudioProcessor::handleMidi (const juce::MidiBuffer& midi, bool standalone)
{
    // Raw bytes, not message objects: a long message would make one allocate.
    for (const auto event : midi)
    {
        const auto* bytes = event.data;
        const int size = event.numBytes;

        if (bytes == nullptr || size < 1)
            continue;

        const int status = bytes[0];

        if (standalone)
        {
            if (status == 0xfa)
            {
                localPlayHead.start();
                continue;
            }

            if (status == 0xfc)
            {
                localPlayHead.stopAndRewind();
                continue;
            }

            if (status == 0xff && size >= 2 && bytes[1] == 0x51)
            {
                // Meta event: a variable-length data size, then microseconds per quarter note.
                int index = 2, length = 0;

                while (index < size && index < 6)
                {
                    length = (length << 7) | (bytes[index] & 0x7f);

                    if ((bytes[index++] & 0x80) == 0)
                        break;
                }

                if (length >= 3 && index + 3 <= size)
                {
                    const auto microseconds =
                        (bytes[index] << 16) | (bytes[index + 1] << 8) | bytes[index + 2];

                    // Zero would be an infinite tempo: ignored, so the position stays finite.
                    if (microseconds > 0)
                        localPlayHead.setTempo (60.0 / (microseconds / 1000000.0));
                }

                continue;
            }
        }

        if (status < 0x80 || status >= 0xf0 || size < 3)
            continue;

        const int channel = (status & 0x0f) + 1;

        if (channel > numTracks)
            continue;

        const int type = status & 0xf0;
        const int note = bytes[1] & 0x7f;

        if (type == 0x90 && bytes[2] > 0)
            handleNoteOn (channel, note, standalone);
        else if (type == 0x90 || type == 0x80)
            voices[static_cast<size_t> (channel - 1)].clearTuningFrequency();
    }
}

void KEPDrumAudioProcessor::readBlockPosition (juce::AudioPlayHead* source)
{
    timing.positionKnown = false;
    timing.transportRunning = false;

    if (source == nullptr)
        return;

    const auto position = source->getPosition();

    if (!position.hasValue())
        return;

    timing.transportRunning = position->getIsPlaying() || position->getIsRecording();

    // A tempo or position that is missing or not a usable number counts as absent: the positions of
    // the previous block stay, and the steps rest, or they would fire the same windows again.
    const auto bpm = position->getBpm();
    const auto ppq = position->getPpqPosition();

    if (bpm.hasValue() && ppq.hasValue() && std::isfinite (*bpm) && *bpm > 0.0 && std::isfinite (*ppq))
    {
        timing.positionKnown = true;
        blockStartPpq = *ppq;
        ppqPerSampleStep = *bpm / 60.0 * timing.secondsPerSample;
    }
}

void KEPDrumAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    if (!prepared)
    {
        buffer.clear();
        return;
    }

    followSelectedPattern();
    announcer.announceFromBlockIfAsked();

    const bool standalone = isStandaloneWrapper();
    juce::AudioPlayHead* blockPlayHead = getPlayHead();

    if (standalone)
    {
        blockPlayHead = &localPlayHead;
        runLocalTransportStep();
    }

    handleMidi (midi, standalone);
    readBlockPosition (blockPlayHead);

    buffer.clear();

    const int numSamples = buffer.getNumSamples();
    const int mainChannels =
        juce::jmin (getChannelCountOfBus (false, 0),
                    buffer.getNumChannels() - getChannelIndexInProcessBlockBuffer (false, 0, 0));

    if (mainChannels < 2)
        return;

    renderSamples (buffer, numSamples);

    for (size_t t = 0; t < trackPlayers.size(); ++t)
        publishedSteps[t] = trackPlayers[t].currentStep.load();

    localPlayHead.advance (numSamples);
}

void KEPDrumAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // A bypassed track still follows the selected pattern, so that edits land in the pattern
    // shown, and still tells the host what a restore changed.
    if (prepared)
    {
        followSelectedPattern();
        announcer.announceFromBlockIfAsked();
    }

    juce::AudioProcessor::processBlockBypassed (buffer, midi);
}

void KEPDrumAudioProcessor::renderSamples (juce::AudioBuffer<float>& buffer, int numSamples)
{
    // Channel pointers of the main bus and of the auxiliary buses that exist; a missing channel is
    // null and is not written.
    std::array<std::array<float*, 2>, numTracks + 1> outputs{};
    const int numOutputBuses = juce::jmin (getBusCount (false), numTracks + 1);

    for (int bus = 0; bus < numOutputBuses; ++bus)
    {
        const int channels = juce::jmin (2, getChannelCountOfBus (false, bus));

        for (int ch = 0; ch < channels; ++ch)
        {
            const int index = getChannelIndexInProcessBlockBuffer (false, bus, ch);

            if (index >= 0 && index < buffer.getNumChannels())
                outputs[static_cast<size_t> (bus)][static_cast<size_t> (ch)] = buffer.getWritePointer (index);
        }
    }

    // With a mono auxiliary bus its one channel takes the voice's sum.
    std::array<float, numTracks> mainWeights{};
    bool soloActive = false;

    for (size_t t = 0; t < trackPlayers.size(); ++t)
    {
        mainWeights[t] = trackPlayers[t].soloValue != nullptr ? trackPlayers[t].soloValue->load() : 0.0f;
        soloActive = soloActive || mainWeights[t] != 0.0f;
    }

    float* const mainLeft = outputs[0][0];
    float* const mainRight = outputs[0][1];
    const int chunkCapacity = static_cast<int> (timing.ppqPerSample.size());

    // A block longer than prepareToPlay promised is rendered in parts that fit the positions.
    for (int chunkStart = 0; chunkStart < numSamples; chunkStart += chunkCapacity)
    {
        const int chunkLength = juce::jmin (chunkCapacity, numSamples - chunkStart);

        if (timing.positionKnown)
            for (int i = 0; i < chunkLength; ++i)
                timing.ppqPerSample[static_cast<size_t> (i)] =
                    blockStartPpq + static_cast<double> (chunkStart + i) * ppqPerSampleStep;

        for (int i = 0; i < chunkLength; ++i)
        {
            const int n = chunkStart + i;
            float left = 0.0f, right = 0.0f;

            for (size_t t = 0; t < trackPlayers.size(); ++t)
            {
                auto& player = trackPlayers[t];
                player.processSample (i);

                const auto& voice = voices[t];
                const float weight = soloActive ? mainWeights[t] : player.gain;
                left += voice.outL * weight;
                right += voice.outR * weight;

                const float sum = voice.outL + voice.outR;
                auto& aux = outputs[t + 1];

                if (aux[0] != nullptr)
                    aux[0][n] = sum;

                if (aux[1] != nullptr)
                    aux[1][n] = sum;
            }

            mainLeft[n] = left;
            mainRight[n] = right;
        }
    }
}

//==============================================================================

const juce::String KEPDrumAudioProcessor::getName() const
{
    return "Tuvak Pelora";
}

double KEPDrumAudioProcessor::getTailLengthSeconds() const
{
    return 2.0;
}

bool KEPDrumAudioProcessor::acceptsMidi() const
{
    return true;
}

bool KEPDrumAudioProcessor::producesMidi() const
{
    return false;
}

bool KEPDrumAudioProcessor::supportsMPE() const
{
    return false;
}

bool KEPDrumAudioProcessor::isMidiEffect() const
{
    return false;
}

bool KEPDrumAudioProcessor::hasEditor() const
{
    return true;
}

//==============================================================================
// Factory programs

void KEPDrumAudioProcessor::buildFactoryPresetList()
{
    static const std::string prefix{"preset"}, suffix{"_bin"};
    factoryProgramNames.clear();

    for (int i = 0; i < juce::jmin (BinaryData::namedResourceListSize, 50); ++i)
    {
        const std::string name{BinaryData::namedResourceList[i]};

        if (name.empty())
            break;

        if (name.size() >= prefix.size() + suffix.size() && name.compare (0, prefix.size(), prefix) == 0 &&
            name.compare (name.size() - suffix.size(), suffix.size(), suffix) == 0)
            factoryProgramNames.push_back (
                name.substr (prefix.size(), name.size() - prefix.size() - suffix.size()));
    }

    numFactoryPrograms = static_cast<int> (factoryProgramNames.size());
}

int KEPDrumAudioProcessor::getNumPrograms()
{
    // Hosts expect at least one program, even without any factory program.
    return juce::jmax (1, numFactoryPrograms);
}

int KEPDrumAudioProcessor::getCurrentProgram()
{
    return currentProgramIndex.load();
}

void KEPDrumAudioProcessor::setCurrentProgram (int index)
{
    currentProgramIndex = index;
    int size = 0;

    if (const auto* data = programResource (index, size))
        setStateInformation (data, size);
}

const char* KEPDrumAudioProcessor::programResource (int index, int& size) const
{
    size = 0;

    if (index < 0 || index >= static_cast<int> (factoryProgramNames.size()))
        return nullptr;

    // Found by the program's current name: a renamed program no longer finds its resource.
    const auto resourceName = "preset" + factoryProgramNames[static_cast<size_t> (index)] + "_bin";
    const auto* data = BinaryData::getNamedResource (resourceName.c_str(), size);
    return size > 0 ? data : nullptr;
}

const juce::String KEPDrumAudioProcessor::getProgramName (int index)
{
    if (index < 0 || index >= static_cast<int> (factoryProgramNames.size()))
        return {};

    return juce::String::fromUTF8 (factoryProgramNames[static_cast<size_t> (index)].c_str())
        .replaceCharacter ('_', ' ');
}

void KEPDrumAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (index >= 0 && index < static_cast<int> (factoryProgramNames.size()))
        factoryProgramNames[static_cast<size_t> (index)] = newName.toStdString();
}

//==============================================================================
// Clipboard

namespace
{
// The voice parameters in the order that the voice clipboard goes through them (Speed after
// Release 2, as hosts list them), as indices into voiceParameterIdSuffixes.
constexpr std::array<size_t, 11> voiceClipboardOrder{0, 1, 2, 3, 4, 6, 7, 8, 9, 5, 10};

// The clipboard property of a voice parameter: its ID suffix without the leading blank.
juce::Identifier voiceClipboardProperty (size_t k)
{
    return juce::String (voiceParameterIdSuffixes[k]).substring (1);
}
} // namespace

void KEPDrumAudioProcessor::copyVoiceParameters (int voice, juce::ValueTree& target)
{
    if (!target.isValid())
        return;

    for (auto k : voiceClipboardOrder)
        if (auto* parameter =
                parameters.getParameter (voiceParameterId (voice + 1, voiceParameterIdSuffixes[k])))
            target.setProperty (voiceClipboardProperty (k), static_cast<double> (parameter->getValue()),
                                nullptr);
}

void KEPDrumAudioProcessor::pasteVoiceParameters (int voice, juce::ValueTree& source)
{
    for (auto k : voiceClipboardOrder)
        if (auto* parameter =
                parameters.getParameter (voiceParameterId (voice + 1, voiceParameterIdSuffixes[k])))
            parameter->setValueNotifyingHost (
                storedNormalisedValue (source.getProperty (voiceClipboardProperty (k), 0.0)));
}

void KEPDrumAudioProcessor::clearVoiceParameters (int voice)
{
    for (auto k : voiceClipboardOrder)
        if (auto* parameter =
                parameters.getParameter (voiceParameterId (voice + 1, voiceParameterIdSuffixes[k])))
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
}

void KEPDrumAudioProcessor::copyPattern (int pattern, juce::ValueTree& target)
{
    // As a save: a restore on a host's thread must not come between the holders read here.
    const std::lock_guard<std::recursive_mutex> guard (stateMutex);

    // The loaded pattern's masks, speeds and lengths live in the track parameters until a switch.
    if (pattern == currentPatternIndex.load())
        storeLiveTrackValues();

    if (target.isValid())
        writePattern (pattern, target);
}

void KEPDrumAudioProcessor::pastePattern (int pattern, juce::ValueTree& source)
{
    readPattern (pattern, source);
}

bool KEPDrumAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (isStandaloneWrapper())
        return true;

    if (layouts.getMainInputChannelSet() != juce::AudioChannelSet::disabled())
        return false;

    if (layouts.getMainOutputChannelSet() != juce::AudioChannelSet::stereo())
        return false;

    int stereoAuxOutputs = 0;

    for (int i = 1; i < layouts.outputBuses.size(); ++i)
        if (layouts.outputBuses.getReference (i) == juce::AudioChannelSet::stereo())
            ++stereoAuxOutputs;

    return stereoAuxOutputs == 6;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KEPDrumAudioProcessor();
}
