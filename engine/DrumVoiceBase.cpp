/*
 * Defines the virtual destructor through which reference counting deletes a derived voice.
 */
#include "DrumVoiceBase.h"

DrumVoiceBase::~DrumVoiceBase() = default;
