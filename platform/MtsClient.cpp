#include "MtsClient.h"

#include <cmath>

// Nothing to hold until a tuning source is connected; the handle only marks a registration.
struct MTSClient
{
};

MTSClient* MTS_RegisterClient()
{
    return new MTSClient();
}

void MTS_DeregisterClient (MTSClient* client)
{
    delete client;
}

bool MTS_ShouldFilterNote (const MTSClient*, int, int)
{
    return false;
}

double MTS_NoteToFrequency (const MTSClient*, int note, int)
{
    return 440.0 * std::pow (2.0, (note - 69) / 12.0);
}
