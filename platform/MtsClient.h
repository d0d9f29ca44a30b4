#pragma once

#include <juce_core/juce_core.h>

// Our microtuning client over the MTS-ESP tuning library, which is loaded at run time when it is
// present and never linked (TuningLibrary). While no tuning master is connected, or without the
// library, it answers twelve-tone equal temperament with note 69 at 440 Hz and filters no note.
struct MTSClient;

// Registers a client with the tuning library at the platform's own location.
MTSClient* MTS_RegisterClient();

// Registers a client with the tuning library at this path instead (a tuning master of the tests).
MTSClient* MTS_RegisterClient (const juce::File& tuningLibrary);

void MTS_DeregisterClient (MTSClient* client);

// Channel is the library's MIDI channel, 0 to 15; note 0 to 127. Both are safe on the audio thread.
bool MTS_ShouldFilterNote (const MTSClient* client, int note, int channel);
double MTS_NoteToFrequency (const MTSClient* client, int note, int channel);

// The master's name for its scale, or an empty text.
juce::String MTS_GetScaleName (const MTSClient* client);
