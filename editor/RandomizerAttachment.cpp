/*
 * Listens to a button and, on a click, draws from the dice and writes the result through a
 * parameter attachment. The first parameter's range, tested once at construction, chooses between
 * a 0-to-1 value and a mask; only the mask path touches the second parameter. Both public
 * constructors delegate to the private one, where a null second parameter means the one-parameter
 * form. Attachments sharing a button each draw their own number.
 */
#include "RandomizerAttachment.h"

#include "AttachmentWrites.h"

namespace
{
// Whether the parameter's top value is exactly 1: the step values, Time and Skip, not the masks.
bool hasUnitRange (const juce::RangedAudioParameter& parameter)
{
    // A range ending at 1 gives 1 after snapping; one ending at 65535 does not, so its parameter
    // gets masks.
    const auto& range = parameter.getNormalisableRange();
    return range.snapToLegalValue (range.convertFrom0to1 (1.0f)) == 1.0f;
}
} // namespace

KEP::RandomizerAttachment::RandomizerAttachment (juce::RangedAudioParameter& parameterToUse,
                                                 juce::Button& buttonToUse, const juce::String& name,
                                                 DiceSource& diceToUse)
    : RandomizerAttachment (parameterToUse, nullptr, buttonToUse, name, diceToUse, nullptr)
{
}

KEP::RandomizerAttachment::RandomizerAttachment (juce::RangedAudioParameter& firstParameter,
                                                 juce::RangedAudioParameter& secondParameterToUse,
                                                 juce::Button& buttonToUse, const juce::String& name,
                                                 DiceSource& diceToUse, std::function<bool()> secondIsCurrent)
    : RandomizerAttachment (firstParameter, &secondParameterToUse, buttonToUse, name, diceToUse,
                            std::move (secondIsCurrent))
{
}

// The attachments serve only for writing, so their change callbacks are empty.
KEP::RandomizerAttachment::RandomizerAttachment (juce::RangedAudioParameter& firstParameter,
                                                 juce::RangedAudioParameter* secondParameterToUse,
                                                 juce::Button& buttonToUse, const juce::String& name,
                                                 DiceSource& diceToUse, std::function<bool()> secondIsCurrent)
    : attachment (std::make_unique<juce::ParameterAttachment> (firstParameter, [] (float) {})),
      secondAttachment (secondParameterToUse == nullptr ? nullptr
                                                        : std::make_unique<juce::ParameterAttachment> (
                                                              *secondParameterToUse, [] (float) {})),
      dice (diceToUse), parameter (firstParameter), secondParameter (secondParameterToUse),
      secondWriteAllowed (std::move (secondIsCurrent))
{
    buttonToUse.setComponentID (name);
    // A click only rolls; with toggling on, it would also flip the button's state.
    buttonToUse.setClickingTogglesState (false);
    button = &buttonToUse;
    buttonToUse.addListener (this);
    isUnitRange = hasUnitRange (parameter);
}

KEP::RandomizerAttachment::~RandomizerAttachment()
{
    button->removeListener (this);
}

void KEP::RandomizerAttachment::buttonClicked (juce::Button*)
{
    // A draw of 32767 gives exactly 1, and 0 gives 0.
    if (isUnitRange)
    {
        // The second parameter, if any, keeps its value.
        writeClickValue (*attachment, parameter, static_cast<float> (dice.drawUnit()) / 32767.0f);
        return;
    }

    // At most 65534, which a float holds exactly.
    const auto mask = static_cast<float> (dice.drawMask());
    writeClickValue (*attachment, parameter, mask);

    // The check runs at click time, after the first write; with no check given, the second
    // parameter is written on every click. Both receive the same draw.
    if (secondAttachment != nullptr && (secondWriteAllowed == nullptr || secondWriteAllowed()))
        writeClickValue (*secondAttachment, *secondParameter, mask);
}
