#pragma once

#include "BlockTiming.h"
#include "DiceGenerator.h"
#include "FMVoice.h"
#include "HandOverLock.h"
#include "HolderStore.h"
#include "LocalPlayHead.h"
#include "ParameterAnnouncer.h"
#include "TrackPlayer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct MTSClient;

class KEPDrumAudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numPatterns = 16;
    static constexpr int numTracks = 6;
    static constexpr int numSteps = 16;
    static constexpr int numStepValues = 11;

    // What a new instance starts with: the default factory program, as hosts get it, or the layout
    // defaults and the default pattern store, as when the image lacks that program.
    enum class StartState
    {
        defaultProgram,
        layoutDefaults
    };

    explicit KEPDrumAudioProcessor (StartState start = StartState::defaultProgram);
    ~KEPDrumAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool supportsMPE() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState& getParameterState() { return parameters; }

    static BusesProperties makeBusesProperties();

    // Pattern store accessors, all indices 0-based.
    PatternValueHolder* getTrackMaskHolder (int pattern, int track);
    PatternValueHolder* getTrackSettingHolder (int pattern, int track, int which); // 0 speed, 1 length
    PatternValueHolder* getStepTimeHolder (int pattern, int track, int step);
    PatternValueHolder* getStepSkipHolder (int pattern, int track, int step);
    PatternValueHolder* getStepValueHolder (int pattern, int track, int step, int k);

    // Pattern data <-> the "miscData" tree, and the live track speeds and lengths <-> one
    // pattern's holders (a pattern outside 0 to 15 changes nothing).
    void writePatternStore (juce::ValueTree& tree);
    void readPatternStore (juce::ValueTree& tree);
    void storeTrackSettings (int pattern);
    void loadTrackSettings (int pattern);

    // Lists the factory programs: every resource named "preset" + name + "_bin", in table order.
    void buildFactoryPresetList();

    // The editor's Copy, Paste and Clear menus. A voice's eleven sound parameters go through the
    // voice clipboard as normalised values under their ID suffixes, with host notification on
    // paste and clear; a pattern goes through the pattern clipboard in the "miscData" layout of
    // one pattern and is pasted into its holders silently. Voice 0 to 5, pattern 0 to 15.
    void copyVoiceParameters (int voice, juce::ValueTree& target);
    void pasteVoiceParameters (int voice, juce::ValueTree& source);
    void clearVoiceParameters (int voice);
    void copyPattern (int pattern, juce::ValueTree& target);
    void pastePattern (int pattern, juce::ValueTree& source);

    // Moves the live track masks, speeds and lengths into the loaded pattern's holders as one
    // hand-over with the audio thread, so that no pattern switch comes in between; returns the
    // loaded pattern (-1 for none, when nothing is moved). For saves, pattern copies and the
    // editor's teardown; never from the audio thread.
    int storeLiveTrackValues();

    // Runs write, which changes pattern's holders, as one hand-over with the audio thread. When
    // that pattern is the loaded one, it is then marked as not loaded, so that the next block loads
    // it again from the holders rather than storing the live values over them; returns whether it
    // was. Waits for a state call of another thread in progress; message thread only.
    bool rewritePattern (int pattern, const std::function<void()>& write);

    // The generator of this processor's random skips.
    juce::Random& getSkipRandom() noexcept { return skipRandom; }

    // The dice of the randomise buttons; message thread only.
    KEP::DiceSource& getDiceSource() noexcept { return dice; }

    // Members shared with the editor and the audio thread; declaration order is construction order.
    MTSClient* mtsClient = nullptr;
    int numFactoryPrograms = 0;
    std::vector<std::string> factoryProgramNames;
    std::atomic<bool> playRequested{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<float>* localBpmValue = nullptr;
    std::atomic<bool> patternChanged{false};
    std::atomic<float>* patternValue = nullptr;
    std::atomic<int> currentPatternIndex{-1};
    std::atomic<bool> stateRestored{false};
    std::array<std::atomic<int>, 6> publishedSteps{};
    juce::ValueTree patternClipboard;
    juce::ValueTree voiceClipboard;
    std::atomic<int> currentProgramIndex{0}; // set by program changes and restores on any thread
    BlockTiming timing;
    std::array<FMVoice, 6> voices;
    std::array<TrackPlayer, 6> trackPlayers;

private:
    juce::AudioProcessorValueTreeState parameters;
    juce::ValueTree miscData;
    HolderStore stepLockStore;
    HolderStore stepTimeStore;
    HolderStore stepSkipStore;
    HolderStore trackMaskStore;
    HolderStore trackSpeedLengthStore;

public:
    // The transport under the standalone wrapper; only the audio thread touches it.
    LocalPlayHead localPlayHead;

private:
    // The live "ACTIVE TRACK" parameters, looked up once: the audio thread switches patterns
    // through them and must not search by name.
    std::array<juce::RangedAudioParameter*, 6> trackMaskParameters{};
    std::array<juce::RangedAudioParameter*, 6> trackSpeedParameters{};
    std::array<juce::RangedAudioParameter*, 6> trackLengthParameters{};

    // The audio thread's own generator: the framework's shared one is not meant for it.
    juce::Random skipRandom;

    // The randomise buttons' generator, seeded afresh for each instance.
    DiceGenerator dice;

    // Orders the state calls of the message thread and of hosts' own threads among themselves.
    std::recursive_mutex stateMutex;
    HandOverLock patternHandOver;

    // Tells the host every value after a restore or a program change.
    ParameterAnnouncer announcer{*this};

    // Set by prepareToPlay; before it a block is silent.
    bool prepared = false;

    // Restores a state; with loadSelectedPattern the selected pattern is loaded at once, otherwise
    // the next block loads it. Returns whether the bytes held a state.
    bool restoreState (const void* data, int sizeInBytes, bool loadSelectedPattern);
    // The embedded state of factory program `index`, and its size; null when there is none.
    const char* programResource (int index, int& size) const;
    void buildPatternStore (juce::ValueTree& tree);
    void writePattern (int pattern, juce::ValueTree& patternTree);
    void readPattern (int pattern, const juce::ValueTree& patternTree);
    void switchPattern (int pattern);
    void loadPattern (int pattern);
    // Under the hand-over: loads the selected pattern as if none were loaded.
    void loadSelectedPatternAfresh();
    void pointTrackPlayersAtLoadedPattern();
    void followSelectedPattern();
    void runLocalTransportStep();
    void handleMidi (const juce::MidiBuffer& midi, bool standalone);
    void handleNoteOn (int channel, int note, bool standalone);
    void readBlockPosition (juce::AudioPlayHead* source);
    void renderSamples (juce::AudioBuffer<float>& buffer, int numSamples);

    // The block's position, when the play head gave a usable one (timing.positionKnown).
    double blockStartPpq = 0.0;
    double ppqPerSampleStep = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KEPDrumAudioProcessor)
};
