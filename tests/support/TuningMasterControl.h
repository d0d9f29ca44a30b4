#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// The tests' own handles on the tuning master library of tests/master, opened from the same file
// that the client loads, so that both see one loaded library and one master.
class TuningMasterControl
{
public:
    explicit TuningMasterControl (const juce::File& library)
    {
        if (library.existsAsFile() && module.open (library.getFullPathName()))
        {
            setConnectedEntry =
                reinterpret_cast<void (*) (int)> (module.getFunction ("TuningMaster_SetConnected"));
            registrationsEntry =
                reinterpret_cast<int (*)()> (module.getFunction ("TuningMaster_Registrations"));
            deregistrationsEntry =
                reinterpret_cast<int (*)()> (module.getFunction ("TuningMaster_Deregistrations"));
        }
    }

    // Whether the file is our master (a real tuning library has none of these handles).
    bool isOurs() const
    {
        return setConnectedEntry != nullptr && registrationsEntry != nullptr &&
               deregistrationsEntry != nullptr;
    }

    void setConnected (bool connected) const { setConnectedEntry (connected ? 1 : 0); }
    int registrations() const { return registrationsEntry(); }
    int deregistrations() const { return deregistrationsEntry(); }

    // What the master serves: 19 notes to the octave, and 24 on the library's channel 2.
    static constexpr int separateChannel = 2;
    static constexpr int filteredNote = 61;
    static constexpr int filteredNoteOnSeparateChannel = 62;

    static double frequency (int note, int channel)
    {
        return 440.0 * std::pow (2.0, (note - 69) / (channel == separateChannel ? 24.0 : 19.0));
    }

    static double equalTemperament (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

    TuningMasterControl (const TuningMasterControl&) = delete;
    TuningMasterControl& operator= (const TuningMasterControl&) = delete;

private:
    juce::DynamicLibrary module;
    void (*setConnectedEntry) (int) = nullptr;
    int (*registrationsEntry)() = nullptr;
    int (*deregistrationsEntry)() = nullptr;
};
