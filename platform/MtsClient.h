#pragma once

// Our own microtuning client layer. A host-side tuning source can be plugged in behind it; until
// one is connected it answers twelve-tone equal temperament with note 69 at 440 Hz and filters
// no note. On this platform it loads no outside library.
struct MTSClient;

MTSClient* MTS_RegisterClient();
void MTS_DeregisterClient (MTSClient* client);

// Channel is the MIDI channel number 1 to 16; note 0 to 127.
bool MTS_ShouldFilterNote (const MTSClient* client, int note, int channel);
double MTS_NoteToFrequency (const MTSClient* client, int note, int channel);
