/*
 * Loads one tuning library per path and answers note queries through the entry points found in it.
 * at() finds or makes the instance, whose constructor looks those entry points up by name; the
 * later calls test them for null before use. The connection is asked for again on each query for a
 * valid note, so a master that comes or goes counts from the next one. A frequency comes from the
 * channel's own table, else the shared table, else equal temperament.
 */
#include "TuningLibrary.h"

#if JUCE_WINDOWS
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#endif

#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace
{
bool isNote (int note)
{
    return note >= 0 && note < 128;
}

bool isChannel (int channel)
{
    return channel >= 0 && channel < 16;
}

template <typename Function> void lookUp (juce::DynamicLibrary& library, const char* name, Function& entry)
{
    // A name the library lacks gives null, so one absent function disables only what depends on
    // it.
    entry = reinterpret_cast<Function> (library.getFunction (name));
}
} // namespace

const TuningLibrary& TuningLibrary::at (const juce::File& path)
{
    static std::mutex loading;
    static std::map<juce::String, std::unique_ptr<TuningLibrary>> libraries;

    // Held through the construction too, so two threads asking for the same new path get one
    // instance.
    const std::scoped_lock lock (loading);
    auto& library = libraries[path.getFullPathName()];

    if (library == nullptr)
        library = std::make_unique<TuningLibrary> (path);

    return *library;
}

juce::File TuningLibrary::defaultLocation()
{
#if JUCE_WINDOWS
    PWSTR folder = nullptr;
    const auto result = SHGetKnownFolderPath (FOLDERID_ProgramFilesCommon, 0, nullptr, &folder);
    const juce::String path =
        SUCCEEDED (result) && folder != nullptr ? juce::String (folder) : juce::String();
    // The text was copied into path above, so the shell's buffer can go.
    CoTaskMemFree (folder); // also when the call failed

    if (path.isEmpty())
        return {};

    return juce::File (path).getChildFile ("MTS-ESP").getChildFile ("LIBMTS.dll");
#elif JUCE_LINUX
    return juce::File ("/usr/local/lib/libMTS.so");
#else
    return {};
#endif
}

double TuningLibrary::equalTemperament (int note)
{
    // Dividing by 12.0 keeps the fraction: note 81 gives 440 × 2^1 = 880, note 70 about 466.16.
    return 440.0 * std::pow (2.0, (note - 69) / 12.0);
}

TuningLibrary::TuningLibrary (const juce::File& path)
{
    // An empty name would open the program itself.
    if (path == juce::File() || !path.existsAsFile() || !library.open (path.getFullPathName()))
        return;

    loaded = true;
    lookUp (library, "MTS_RegisterClient", registerEntry);
    lookUp (library, "MTS_DeregisterClient", deregisterEntry);
    lookUp (library, "MTS_HasMaster", hasMaster);
    lookUp (library, "MTS_ShouldFilterNote", shouldFilter);
    lookUp (library, "MTS_ShouldFilterNoteMultiChannel", shouldFilterOnChannel);
    lookUp (library, "MTS_GetTuningTable", tuningTable);
    lookUp (library, "MTS_GetMultiChannelTuningTable", channelTuningTable);
    lookUp (library, "MTS_UseMultiChannelTuning", useChannelTable);
    lookUp (library, "MTS_GetScaleName", scaleNameEntry);
}

TuningLibrary::~TuningLibrary()
{
    library.close();
}

void TuningLibrary::registerClient() const
{
    if (registerEntry != nullptr)
        registerEntry();
}

void TuningLibrary::deregisterClient() const
{
    if (deregisterEntry != nullptr)
        deregisterEntry();
}

bool TuningLibrary::isConnected() const
{
    // The order matters: both pointers are tested before either is called.
    return hasMaster != nullptr && tuningTable != nullptr && hasMaster() && tuningTable() != nullptr;
}

bool TuningLibrary::usesChannelTable (int channel) const
{
    return isChannel (channel) && useChannelTable != nullptr && channelTuningTable != nullptr &&
           useChannelTable (static_cast<char> (channel));
}

bool TuningLibrary::shouldFilterNote (int note, int channel) const
{
    if (!isNote (note) || !isConnected())
        return false;

    // A channel outside 0 to 15 is passed as 0, but usesChannelTable below still gets the original
    // number and refuses it, so only the general filter sees the substitute.
    const auto n = static_cast<char> (note), c = static_cast<char> (isChannel (channel) ? channel : 0);

    if (usesChannelTable (channel) && shouldFilterOnChannel != nullptr)
        return shouldFilterOnChannel (n, c);

    return shouldFilter != nullptr && shouldFilter (n, c);
}

double TuningLibrary::noteFrequency (int note, int channel) const
{
    // The range check also guards the table reads below, which index by note.
    if (!isNote (note) || !isConnected())
        return equalTemperament (note);

    // A null channel table falls through to the shared one.
    if (usesChannelTable (channel))
        if (const auto* table = channelTuningTable (static_cast<char> (channel)))
            return table[note];

    const auto* table = tuningTable();
    return table != nullptr ? table[note] : equalTemperament (note);
}

juce::String TuningLibrary::scaleName() const
{
    const char* name = scaleNameEntry != nullptr && isConnected() ? scaleNameEntry() : nullptr;
    return name != nullptr ? juce::String::fromUTF8 (name) : juce::String();
}
