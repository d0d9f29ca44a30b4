/*
 * Checks the tuning library wrapper against real library files: where it looks by default, how
 * instances are shared per path, and what it answers with and without a connected master. The
 * control object drives the master's side and also supplies the expected frequencies and filter
 * results. Connected tests therefore create the control first and go on only if isOurs holds. The
 * last test covers paths that give no usable table, where the answers must fall back to equal
 * temperament.
 */
#include "platform/TuningLibrary.h"
#include "support/TuningMasterControl.h"

#include <gtest/gtest.h>

namespace
{
const juce::File tuningMaster{TUVAK_TUNING_MASTER};
const juce::File partialTuningMaster{TUVAK_PARTIAL_TUNING_MASTER};
} // namespace

TEST (TuningLibrary, DefaultLocationIsThePlatformsOwn)
{
#if JUCE_WINDOWS
    const auto commonFiles = juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory)
                                 .getChildFile ("Common Files");
    EXPECT_EQ (TuningLibrary::defaultLocation(),
               commonFiles.getChildFile ("MTS-ESP").getChildFile ("LIBMTS.dll"));
#elif JUCE_LINUX
    EXPECT_EQ (TuningLibrary::defaultLocation(), juce::File ("/usr/local/lib/libMTS.so"));
#endif
}

TEST (TuningLibrary, OnePathIsLoadedOncePerProcess)
{
    const auto& first = TuningLibrary::at (tuningMaster);
    EXPECT_EQ (&TuningLibrary::at (tuningMaster), &first);
    // Builds a separate File object with the same path, so the match must come from the path and
    // not from the object passed in.
    EXPECT_EQ (
        &TuningLibrary::at (tuningMaster.getParentDirectory().getChildFile (tuningMaster.getFileName())),
        &first);
    EXPECT_NE (&TuningLibrary::at (partialTuningMaster), &first);
    EXPECT_TRUE (first.isLoaded());
}

TEST (TuningLibrary, ConnectedMasterAnswersFromItsTables)
{
    // The master is set up before the library is opened, and the library is a local instance
    // rather than the shared one from at().
    const TuningMasterControl master (tuningMaster);
    ASSERT_TRUE (master.isOurs());
    const TuningLibrary library (tuningMaster);
    ASSERT_TRUE (library.isConnected());

    for (int channel = 0; channel < 16; ++channel)
    {
        for (const int note : {0, 60, 61, 62, 69, 127})
        {
            // One channel has a filtered note of its own; the other fifteen share filteredNote.
            // Walking every channel shows that the separate channel's table does not leak into its
            // neighbours.
            const bool filtered = channel == TuningMasterControl::separateChannel
                                      ? note == TuningMasterControl::filteredNoteOnSeparateChannel
                                      : note == TuningMasterControl::filteredNote;
            EXPECT_EQ (library.noteFrequency (note, channel), TuningMasterControl::frequency (note, channel))
                << "note " << note << ", channel " << channel;
            EXPECT_EQ (library.shouldFilterNote (note, channel), filtered)
                << "note " << note << ", channel " << channel;
        }
    }

    EXPECT_EQ (library.scaleName(), "19 equal");

    // Outside the library's ranges: equal temperament, or the plain table for no channel.
    EXPECT_EQ (library.noteFrequency (128, 0), TuningMasterControl::equalTemperament (128));
    // Valid notes run from 0 to 127 and channels from 0 to 15, so 128, -1 and channel 16 each lie
    // just past an end.
    EXPECT_EQ (library.noteFrequency (-1, 0), TuningMasterControl::equalTemperament (-1));
    EXPECT_EQ (library.noteFrequency (70, 16), TuningMasterControl::frequency (70, 0));
    // Masking to seven bits would turn 128 + n back into the filtered note n, so a false answer
    // shows that the range is checked first.
    EXPECT_FALSE (library.shouldFilterNote (128 + TuningMasterControl::filteredNote, 0));

    // The same library object has to follow the change in both directions, so its answers cannot
    // be fixed when it is constructed.
    master.setConnected (false);
    EXPECT_FALSE (library.isConnected());
    EXPECT_EQ (library.noteFrequency (70, 2), TuningMasterControl::equalTemperament (70));
    EXPECT_FALSE (library.shouldFilterNote (TuningMasterControl::filteredNote, 0));
    EXPECT_EQ (library.scaleName(), "");
    master.setConnected (true);
    EXPECT_TRUE (library.isConnected());
}

TEST (TuningLibrary, RegistrationsReachTheLibrary)
{
    const TuningMasterControl master (tuningMaster);
    ASSERT_TRUE (master.isOurs());
    // Baselines, because the master's counters may already be above zero; the checks below look at
    // differences.
    const int registered = master.registrations(), deregistered = master.deregistrations();
    const auto& library = TuningLibrary::at (tuningMaster);

    library.registerClient();
    // A second registration through the same instance counts again: two calls give a difference of
    // 2, and each needs its own deregistration.
    library.registerClient();
    library.deregisterClient();
    EXPECT_EQ (master.registrations() - registered, 2);
    EXPECT_EQ (master.deregistrations() - deregistered, 1);
    library.deregisterClient();
    EXPECT_EQ (master.deregistrations() - deregistered, 2);
}

// No file, a file that is no library, no path, or a library without the tuning table: equal
// temperament, nothing filtered, and registering does nothing.
TEST (TuningLibrary, WithoutLibraryOrTableAnswersEqualTemperament)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("TuningLibraryTest-" + juce::Uuid().toString());
    ASSERT_TRUE (folder.createDirectory());
    // This file exists under a plausible library name, so the failure has to come from loading it
    // and not from finding it.
    const auto notALibrary = folder.getChildFile ("libMTS.so");
    ASSERT_TRUE (notALibrary.replaceWithText ("not a library"));

    const juce::File paths[] = {folder.getChildFile ("missing.so"), notALibrary, juce::File(),
                                partialTuningMaster};

    for (const auto& path : paths)
    {
        const TuningLibrary library (path);
        // Loaded and connected are separate answers: the partial library does load, yet it must
        // report no connection like the other three paths.
        EXPECT_EQ (library.isLoaded(), path == partialTuningMaster) << path.getFullPathName();
        EXPECT_FALSE (library.isConnected()) << path.getFullPathName();
        library.registerClient();
        library.deregisterClient();

        for (int channel : {0, 2, 15})
            for (const int note : {0, 61, 62, 69, 127})
            {
                EXPECT_EQ (library.noteFrequency (note, channel),
                           TuningMasterControl::equalTemperament (note));
                EXPECT_FALSE (library.shouldFilterNote (note, channel));
            }

        EXPECT_EQ (library.scaleName(), "");
    }

    folder.deleteRecursively();
}
