#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <string>
#include <vector>

struct MTSClient;

class KEPDrumAudioProcessor : public juce::AudioProcessor
{
public:
    KEPDrumAudioProcessor();
    ~KEPDrumAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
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
    int currentProgramIndex = 0;

private:
    juce::AudioProcessorValueTreeState parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KEPDrumAudioProcessor)
};
