// The built bundle with the tests' tuning master (tests/master) installed where the plug-in looks
// for the tuning library. with-tuning-master.sh installs it in a place of the run's own and runs
// these tests; elsewhere they have nothing to test and are skipped.

#include "PluginHost.h"
#include "support/BlockRenderer.h"
#include "support/MeasuredPitch.h"
#include "support/TuningMasterControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 1000;

juce::File installedTuningLibrary()
{
#if JUCE_WINDOWS
    return juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory)
        .getChildFile ("Common Files")
        .getChildFile ("MTS-ESP")
        .getChildFile ("LIBMTS.dll");
#else
    return juce::File ("/usr/local/lib/libMTS.so");
#endif
}

class PluginMicrotuning : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!master.isOurs())
            GTEST_SKIP() << "the tests' tuning master is not at "
                         << installedTuningLibrary().getFullPathName();
    }

    // An instance whose voices are plain sine pairs at ratio 1 with long releases, so that the
    // rendered pitch on a voice's own output is twice its tuning; the host transport stands.
    struct TunedInstance
    {
        TunedInstance() : instance (PluginHost::createInstance (sampleRate, blockSize))
        {
            if (instance == nullptr)
                return;

            renderer = std::make_unique<BlockRenderer> (*instance, head, sampleRate, blockSize);

            // The sound parameters at their defaults but for the releases and the algorithm.
            for (auto* parameter : instance->getParameters())
            {
                const auto name = parameter->getName (100);

                if (name.startsWith ("Voice ") && !name.endsWith ("Toggle") && !name.endsWith ("Solo"))
                    parameter->setValueNotifyingHost (name.contains ("Release") || name.endsWith ("Algorithm")
                                                          ? 1.0f
                                                          : parameter->getDefaultValue());
            }

            renderer->render (blockSize); // the host's parameter changes reach the plug-in with a block
        }

        // Plays one note on each MIDI channel from 1 to 6 and returns the pitch rendered on each
        // voice's own output over the next half second.
        std::array<double, 6> play (int note)
        {
            renderer->output.clear();
            renderer->render (24000, PluginHost::noteOnEveryVoice (note));
            std::array<double, 6> pitches{};

            for (int v = 0; v < 6; ++v)
                pitches[static_cast<size_t> (v)] = measuredPitch (renderer->channel (2 + 2 * v), sampleRate);

            return pitches;
        }

        ScriptedPlayHead head{120.0, 0.0, false};
        std::unique_ptr<juce::AudioPluginInstance> instance;
        std::unique_ptr<BlockRenderer> renderer;
    };

    const TuningMasterControl master{installedTuningLibrary()};
};
} // namespace

TEST_F (PluginMicrotuning, NotesSoundInTheMastersTuningUntilItDisconnects)
{
    TunedInstance tuned;
    ASSERT_NE (tuned.instance, nullptr);

    // MIDI channel c is the library's channel c - 1: MIDI channel 3 has a tuning of its own.
    const auto tunedPitches = tuned.play (76);

    for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR (tunedPitches[static_cast<size_t> (c - 1)],
                     quantisedPitch (TuningMasterControl::frequency (76, c - 1), sampleRate), 0.05)
            << "MIDI channel " << c;

    // Note 61 is filtered on all but MIDI channel 3: those voices sound with the earlier tuning.
    const auto filteredPitches = tuned.play (TuningMasterControl::filteredNote);

    for (int c = 1; c <= 6; ++c)
    {
        const int tunedNote = c == 3 ? TuningMasterControl::filteredNote : 76;
        EXPECT_NEAR (filteredPitches[static_cast<size_t> (c - 1)],
                     quantisedPitch (TuningMasterControl::frequency (tunedNote, c - 1), sampleRate), 0.05)
            << "MIDI channel " << c;
    }

    master.setConnected (false);
    const auto untunedPitches = tuned.play (TuningMasterControl::filteredNote);
    master.setConnected (true);

    for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR (
            untunedPitches[static_cast<size_t> (c - 1)],
            quantisedPitch (TuningMasterControl::equalTemperament (TuningMasterControl::filteredNote),
                            sampleRate),
            0.05)
            << "MIDI channel " << c;
}

// The host's scan makes and drops processors of its own too: what counts is how many clients are
// registered while the instances live.
TEST_F (PluginMicrotuning, TwoInstancesRegisterTwiceAndDeregisterTwice)
{
    const auto registeredClients = [this] { return master.registrations() - master.deregistrations(); };
    const int before = registeredClients();

    auto first = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (registeredClients() - before, 1);
    auto second = PluginHost::createInstance (sampleRate, blockSize);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (registeredClients() - before, 2);

    first.reset();
    EXPECT_EQ (registeredClients() - before, 1);
    second.reset();
    EXPECT_EQ (registeredClients() - before, 0);
}
