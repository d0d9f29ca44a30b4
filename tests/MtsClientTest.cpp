/*
 * Calls the MTS client functions with a tuning library that counts its registrations, then without
 * one. Answers must come from the library when there is one and from equal temperament otherwise.
 */
#include "platform/MtsClient.h"
#include "support/TuningMasterControl.h"

#include <gtest/gtest.h>

namespace
{
const juce::File tuningMaster{TUVAK_TUNING_MASTER};
} // namespace

TEST (MtsClient, ClientAsksItsLibrary)
{
    const TuningMasterControl master (tuningMaster);
    ASSERT_TRUE (master.isOurs());
    // Only the differences are compared, so registrations made earlier in the same process do not
    // matter.
    const int registered = master.registrations(), deregistered = master.deregistrations();

    auto* client = MTS_RegisterClient (tuningMaster);
    ASSERT_NE (client, nullptr);
    EXPECT_EQ (master.registrations() - registered, 1);
    EXPECT_EQ (MTS_NoteToFrequency (client, 76, 2), TuningMasterControl::frequency (76, 2));
    EXPECT_EQ (MTS_NoteToFrequency (client, 76, 5), TuningMasterControl::frequency (76, 5));
    EXPECT_TRUE (MTS_ShouldFilterNote (client, TuningMasterControl::filteredNote, 0));
    EXPECT_EQ (MTS_GetScaleName (client), "19 equal");

    MTS_DeregisterClient (client);
    EXPECT_EQ (master.deregistrations() - deregistered, 1);
}

// The platform's own location holds no library on the test machines: today's answers.
TEST (MtsClient, WithoutClientOrLibraryAnswersEqualTemperament)
{
    // The random name makes sure no library is found there, yet registering must still return a
    // client.
    auto* client = MTS_RegisterClient (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                           .getChildFile ("no-tuning-library-" + juce::Uuid().toString()));
    ASSERT_NE (client, nullptr);

    // A client without a library and a null client must answer alike: note 69 is 440 Hz, and note
    // 57, twelve semitones lower, is half of that.
    for (const auto* c : {client, static_cast<MTSClient*> (nullptr)})
    {
        EXPECT_EQ (MTS_NoteToFrequency (c, 69, 0), 440.0);
        EXPECT_EQ (MTS_NoteToFrequency (c, 57, 3), 220.0);
        EXPECT_FALSE (MTS_ShouldFilterNote (c, TuningMasterControl::filteredNote, 0));
        EXPECT_EQ (MTS_GetScaleName (c), "");
    }

    MTS_DeregisterClient (client);
    MTS_DeregisterClient (nullptr);
}
