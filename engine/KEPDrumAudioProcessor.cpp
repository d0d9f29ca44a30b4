#include "KEPDrumAudioProcessor.h"

#include "ParameterLayout.h"
#include "StateBlobValidator.h"
#include "platform/MtsClient.h"

KEPDrumAudioProcessor::BusesProperties KEPDrumAudioProcessor::makeBusesProperties()
{
    auto buses = BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true);

    for (int n = 1; n <= 6; ++n)
        buses = buses.withOutput ("Aux " + juce::String (n), juce::AudioChannelSet::stereo(), true);

    return buses;
}

KEPDrumAudioProcessor::KEPDrumAudioProcessor()
    : juce::AudioProcessor (makeBusesProperties()),
      parameters (*this, nullptr, "Parameters", createParameterLayout())
{
    mtsClient = MTS_RegisterClient();

    localBpmValue = parameters.getRawParameterValue ("LOCAL BPM");
    patternValue = parameters.getRawParameterValue ("PATTERN");
}

KEPDrumAudioProcessor::~KEPDrumAudioProcessor()
{
    if (mtsClient != nullptr)
        MTS_DeregisterClient (mtsClient);
}

const juce::String KEPDrumAudioProcessor::getName() const
{
    return "Tuvak Pelora";
}

void KEPDrumAudioProcessor::prepareToPlay (double, int) {}

void KEPDrumAudioProcessor::releaseResources() {}

void KEPDrumAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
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

int KEPDrumAudioProcessor::getNumPrograms()
{
    // Hosts expect at least one program, even before the factory programs are listed.
    return juce::jmax (1, numFactoryPrograms);
}

int KEPDrumAudioProcessor::getCurrentProgram()
{
    return currentProgramIndex;
}

void KEPDrumAudioProcessor::setCurrentProgram (int) {}

const juce::String KEPDrumAudioProcessor::getProgramName (int)
{
    return {};
}

void KEPDrumAudioProcessor::changeProgramName (int, const juce::String&) {}

void KEPDrumAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::MemoryOutputStream stream (destData, false);
    parameters.copyState().writeToStream (stream);
}

void KEPDrumAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto size = static_cast<size_t> (juce::jmax (0, sizeInBytes));

    if (! StateBlobValidator::isSafeToRead (data, size))
        return;

    auto tree = juce::ValueTree::readFromData (data, size);

    if (tree.isValid())
        parameters.replaceState (tree);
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
