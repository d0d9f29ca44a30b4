/*
 * Forwards each call through the client handle to the tuning library it was registered with, and
 * answers a null handle itself: no filtering, equal temperament, an empty name.
 */
#include "MtsClient.h"

#include "TuningLibrary.h"

// A registration with one process-wide tuning library.
struct MTSClient
{
    // A reference is enough, since TuningLibrary::at keeps its libraries in a static map.
    const TuningLibrary& library;
};

MTSClient* MTS_RegisterClient()
{
    return MTS_RegisterClient (TuningLibrary::defaultLocation());
}

MTSClient* MTS_RegisterClient (const juce::File& tuningLibrary)
{
    const auto& library = TuningLibrary::at (tuningLibrary);
    library.registerClient();
    return new MTSClient{library};
}

void MTS_DeregisterClient (MTSClient* client)
{
    if (client == nullptr)
        return;

    // This must precede the delete, because the library is reached through the client.
    client->library.deregisterClient();
    delete client;
}

bool MTS_ShouldFilterNote (const MTSClient* client, int note, int channel)
{
    return client != nullptr && client->library.shouldFilterNote (note, channel);
}

double MTS_NoteToFrequency (const MTSClient* client, int note, int channel)
{
    return client != nullptr ? client->library.noteFrequency (note, channel)
                             : TuningLibrary::equalTemperament (note);
}

juce::String MTS_GetScaleName (const MTSClient* client)
{
    return client != nullptr ? client->library.scaleName() : juce::String();
}
