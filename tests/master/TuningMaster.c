/* A tuning library of the tests' own, in the tuning library's documented C interface, with a
   master always there unless the tests disconnect it. It serves 19 notes to the octave (note 69 at
   440 Hz) and filters note 61; MIDI channel 3 (2 as the library counts) is tuned apart, 24 notes
   to the octave, where note 62 is filtered instead. It counts registrations for the tests.

   Built without TUNING_MASTER_WITH_TABLES it offers no tuning table and no multi-channel entry:
   a library missing entry points. */

#include <math.h>
#include <stdbool.h>

#if defined(_WIN32)
#define MASTER_EXPORT __declspec(dllexport)
#else
#define MASTER_EXPORT __attribute__ ((visibility ("default")))
#endif

enum
{
    separateChannel = 2
};

static double plainTable[128];
static double channelTable[128];
static volatile int connected = 1;
static volatile int registrations = 0;
static volatile int deregistrations = 0;

static volatile int filled = 0;

/* On first use, whichever entry comes first: every writer writes the same values. */
static void fillTables (void)
{
    if (filled)
        return;

    for (int note = 0; note < 128; ++note)
    {
        plainTable[note] = 440.0 * pow (2.0, (note - 69) / 19.0);
        channelTable[note] = 440.0 * pow (2.0, (note - 69) / 24.0);
    }

    filled = 1;
}

MASTER_EXPORT void MTS_RegisterClient (void)
{
    ++registrations;
}

MASTER_EXPORT void MTS_DeregisterClient (void)
{
    ++deregistrations;
}

MASTER_EXPORT bool MTS_HasMaster (void)
{
    return connected != 0;
}

MASTER_EXPORT bool MTS_ShouldFilterNote (char note, char channel)
{
    (void)channel;
    return connected && note == 61;
}

MASTER_EXPORT const char* MTS_GetScaleName (void)
{
    return "19 equal";
}

#if defined(TUNING_MASTER_WITH_TABLES)
MASTER_EXPORT bool MTS_ShouldFilterNoteMultiChannel (char note, char channel)
{
    return connected && (channel == separateChannel ? note == 62 : note == 61);
}

MASTER_EXPORT const double* MTS_GetTuningTable (void)
{
    fillTables();
    return connected ? plainTable : 0;
}

MASTER_EXPORT const double* MTS_GetMultiChannelTuningTable (char channel)
{
    fillTables();
    return connected && channel == separateChannel ? channelTable : plainTable;
}

MASTER_EXPORT bool MTS_UseMultiChannelTuning (char channel)
{
    return channel == separateChannel;
}
#endif

/* The tests' own handles. */
MASTER_EXPORT void TuningMaster_SetConnected (int isConnected)
{
    connected = isConnected;
}

MASTER_EXPORT int TuningMaster_Registrations (void)
{
    return registrations;
}

MASTER_EXPORT int TuningMaster_Deregistrations (void)
{
    return deregistrations;
}
