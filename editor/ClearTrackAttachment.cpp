/*
 * Writes 0 into one or two parameters when its button is clicked. Both public constructors
 * delegate to the private one, which takes the second parameter as a pointer, null in the
 * one-parameter form. A click writes the first parameter, then the second if there is one and its
 * check allows it. Nothing flows back from the parameters to the button.
 */
#include "ClearTrackAttachment.h"

#include "AttachmentWrites.h"

KEP::ClearTrackAttachment::ClearTrackAttachment (juce::RangedAudioParameter& parameterToUse,
                                                 juce::Button& buttonToUse, const juce::String& name)
    : ClearTrackAttachment (parameterToUse, nullptr, buttonToUse, name, nullptr)
{
}

KEP::ClearTrackAttachment::ClearTrackAttachment (juce::RangedAudioParameter& firstParameter,
                                                 juce::RangedAudioParameter& secondParameterToUse,
                                                 juce::Button& buttonToUse, const juce::String& name,
                                                 std::function<bool()> secondIsCurrent)
    : ClearTrackAttachment (firstParameter, &secondParameterToUse, buttonToUse, name,
                            std::move (secondIsCurrent))
{
}

// The attachments serve for writing alone, so their change callbacks are empty. The parameters are
// kept by reference and pointer and must outlive this object.
KEP::ClearTrackAttachment::ClearTrackAttachment (juce::RangedAudioParameter& firstParameter,
                                                 juce::RangedAudioParameter* secondParameterToUse,
                                                 juce::Button& buttonToUse, const juce::String& name,
                                                 std::function<bool()> secondIsCurrent)
    : attachment (std::make_unique<juce::ParameterAttachment> (firstParameter, [] (float) {})),
      secondAttachment (secondParameterToUse == nullptr ? nullptr
                                                        : std::make_unique<juce::ParameterAttachment> (
                                                              *secondParameterToUse, [] (float) {})),
      parameter (firstParameter), secondParameter (secondParameterToUse),
      secondWriteAllowed (std::move (secondIsCurrent))
{
    // Where several attachments share a button, the one built last decides its ID and toggling.
    buttonToUse.setComponentID (name);
    buttonToUse.setClickingTogglesState (secondParameterToUse != nullptr);
    button = &buttonToUse;
    buttonToUse.addListener (this);
}

KEP::ClearTrackAttachment::~ClearTrackAttachment()
{
    button->removeListener (this);
}

void KEP::ClearTrackAttachment::buttonClicked (juce::Button*)
{
    writeClickValue (*attachment, parameter, 0.0f);

    // The check runs at click time, as the loaded pattern can change after construction; an empty
    // check lets the write through.
    if (secondAttachment != nullptr && (secondWriteAllowed == nullptr || secondWriteAllowed()))
        writeClickValue (*secondAttachment, *secondParameter, 0.0f);
}
