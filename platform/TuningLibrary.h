#pragma once

#include <juce_core/juce_core.h>

// The MTS-ESP tuning library of one path, loaded at run time if the file is there. Each entry point
// is looked up by name and may be missing; a missing one counts as not offered. After loading,
// nothing changes, so the audio thread may ask from any number of clients at once.
class TuningLibrary
{
public:
    // The process's one library for this path, loaded on its first use (on the message thread,
    // when the first processor registers) and released when the process, or the plug-in's module,
    // ends. Later calls for the same path find the same library.
    static const TuningLibrary& at (const juce::File& path);

    // Where the library lives: Windows: LIBMTS.dll in "MTS-ESP" under the common program-files
    // folder; Linux: /usr/local/lib/libMTS.so. Elsewhere, and when Windows names no such folder,
    // no file at all.
    static juce::File defaultLocation();

    // 440 Hz at note 69, twelve notes to the octave.
    static double equalTemperament (int note);

    explicit TuningLibrary (const juce::File& path);
    ~TuningLibrary();

    bool isLoaded() const noexcept { return loaded; }

    // The library counts its clients.
    void registerClient() const;
    void deregisterClient() const;

    // While the library says that a master is there and that master serves its tuning table.
    bool isConnected() const;

    // Note 0 to 127, channel 0 to 15. A connected master's table for the channel (its own, when the
    // master tunes that channel apart), else equal temperament and nothing filtered.
    bool shouldFilterNote (int note, int channel) const;
    double noteFrequency (int note, int channel) const;

    juce::String scaleName() const;

    TuningLibrary (const TuningLibrary&) = delete;
    TuningLibrary& operator= (const TuningLibrary&) = delete;

private:
    bool usesChannelTable (int channel) const;

    juce::DynamicLibrary library;
    bool loaded = false;

    void (*registerEntry)() = nullptr;
    void (*deregisterEntry)() = nullptr;
    bool (*hasMaster)() = nullptr;
    bool (*shouldFilter) (char note, char channel) = nullptr;
    bool (*shouldFilterOnChannel) (char note, char channel) = nullptr;
    const double* (*tuningTable)() = nullptr;
    const double* (*channelTuningTable) (char channel) = nullptr;
    bool (*useChannelTable) (char channel) = nullptr;
    const char* (*scaleNameEntry)() = nullptr;
};
