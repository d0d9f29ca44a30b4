#include "LengthButtonAttachment.h"

#include "AttachmentWrites.h"

KEP::LengthButtonAttachment::LengthButtonAttachment (juce::RangedAudioParameter& parameterToUse,
                                                     juce::Button* increment, juce::Button* decrement)
    : attachment (std::make_unique<juce::ParameterAttachment> (parameterToUse, [this] (float newValue)
                                                               { value = static_cast<int> (newValue); })),
      parameter (parameterToUse)
{
    incrementButton = increment;
    decrementButton = decrement;
    increment->addListener (this);
    decrement->addListener (this);
    attachment->sendInitialUpdate();
}

KEP::LengthButtonAttachment::~LengthButtonAttachment()
{
    incrementButton->removeListener (this);
    decrementButton->removeListener (this);
}

void KEP::LengthButtonAttachment::buttonClicked (juce::Button* clicked)
{
    // From the parameter as it is now, not from the last report: a pattern switch or automation on
    // another thread reaches that only later.
    const auto base = static_cast<int> (currentValueOf (parameter));
    const auto step = clicked == incrementButton.getComponent() ? 1 : -1;
    writeClickValue (*attachment, parameter, static_cast<float> (base + step));
}
