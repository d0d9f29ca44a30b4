/*
 * Drives a drum plug-in processor through its public interface and checks its bus layouts, pattern
 * store, saved state, block rendering, transport, factory programs and clipboard. Pattern data
 * lives in normalised holders, while the track masks, speeds and lengths of the loaded pattern are
 * also live host parameters. Many tests set holders or parameters, render a block or restore a
 * state so that the pattern is loaded, and then compare holders, parameters, step pointers or
 * sound onsets. Setup order matters: with no pattern loaded, live values belong to none and are
 * dropped at the first load. Patterns, tracks and steps count from 0 in calls but from 1 in
 * parameter IDs and tree names.
 */
#include "engine/KEPDrumAudioProcessor.h"
#include "engine/ConstantTables.h"
#include "engine/ParameterLayout.h"
#include "support/BlockRenderer.h"
#include "support/StateBlobs.h"
#include "support/WrapperTypeScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace
{
using Set = juce::AudioChannelSet;

// Makes a layout from plain lists, so that a table of cases can build each one inline. An empty
// input list means no input bus at all, which differs from a list holding one disabled bus.
juce::AudioProcessor::BusesLayout layoutOf (juce::Array<Set> inputs, juce::Array<Set> outputs)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses = inputs;
    layout.outputBuses = outputs;
    return layout;
}

juce::Array<Set> stereoOutputs (int count)
{
    juce::Array<Set> outputs;

    for (int i = 0; i < count; ++i)
        outputs.add (Set::stereo());

    return outputs;
}

// One bus layout and the answer expected under the VST3 wrapper. No field is needed for the
// standalone answer, since the test expects that wrapper to accept each of the layouts.
struct LayoutCase
{
    // Printed with a failure, because the loop checks all the cases from the same lines.
    const char* what;
    juce::AudioProcessor::BusesLayout layout;
    bool acceptedByPlugin;
};
} // namespace

TEST (KEPDrumAudioProcessor, DeclaresSevenNamedStereoOutputsAndNoInput)
{
    KEPDrumAudioProcessor processor;
    const char* names[] = {"Output", "Aux 1", "Aux 2", "Aux 3", "Aux 4", "Aux 5", "Aux 6"};

    EXPECT_EQ (processor.getBusCount (true), 0);
    ASSERT_EQ (processor.getBusCount (false), 7);

    for (int i = 0; i < 7; ++i)
    {
        auto* bus = processor.getBus (false, i);
        EXPECT_EQ (bus->getName(), names[i]);
        EXPECT_EQ (bus->getCurrentLayout(), Set::stereo());
        EXPECT_TRUE (bus->isEnabledByDefault());
    }
}

TEST (KEPDrumAudioProcessor, HostFacingValues)
{
    KEPDrumAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Tuvak Pelora");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 2.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.supportsMPE());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_NE (processor.mtsClient, nullptr);
    EXPECT_EQ (processor.currentPatternIndex.load(), -1);
}

TEST (KEPDrumAudioProcessor, BusLayoutRule)
{
    // Index 0 is the main output, so index 3 is "Aux 3". Turning one of seven buses mono or off
    // leaves six stereo outputs, which the plug-in must refuse.
    auto sevenWithMonoAux = stereoOutputs (7);
    sevenWithMonoAux.set (3, Set::mono());
    auto sevenWithDisabledAux = stereoOutputs (7);
    sevenWithDisabledAux.set (6, Set::disabled());
    auto monoMain = stereoOutputs (7);
    monoMain.set (0, Set::mono());
    // Eight buses with one mono still hold seven stereo ones. This layout is accepted while eight
    // stereo buses are not, so the cases pin down the number of stereo outputs and not the number
    // of buses.
    auto eightWithOneMono = stereoOutputs (8);
    eightWithOneMono.set (4, Set::mono());

    const LayoutCase cases[] = {
        {"declared layout", layoutOf ({}, stereoOutputs (7)), true},
        {"disabled input bus", layoutOf ({Set::disabled()}, stereoOutputs (7)), true},
        {"enabled input bus", layoutOf ({Set::stereo()}, stereoOutputs (7)), false},
        {"mono main output", layoutOf ({}, monoMain), false},
        {"mono aux", layoutOf ({}, sevenWithMonoAux), false},
        {"disabled aux", layoutOf ({}, sevenWithDisabledAux), false},
        {"eight outputs, seven stereo", layoutOf ({}, eightWithOneMono), true},
        {"eight stereo outputs", layoutOf ({}, stereoOutputs (8)), false},
        {"main only", layoutOf ({}, stereoOutputs (1)), false},
    };

    KEPDrumAudioProcessor processor;

    for (const auto& c : cases)
    {
        {
            // The inner braces end this scope object before the standalone one below is made, so
            // the two wrapper types do not overlap while the same processor is asked twice.
            WrapperTypeScope vst3 (juce::AudioProcessor::wrapperType_VST3);
            EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.acceptedByPlugin) << c.what;
        }
        {
            WrapperTypeScope standalone (juce::AudioProcessor::wrapperType_Standalone);
            EXPECT_TRUE (processor.isBusesLayoutSupported (c.layout)) << c.what;
        }
    }
}

//==============================================================================
// Pattern store

namespace
{
// Sets a host parameter from its plain value, such as 1234 for a frequency, by converting it to
// the 0 to 1 range that the host call takes. Listeners are told, as for a change by the host. An
// unknown ID fails the test, but the assertion leaves just this helper, so the calling test runs
// on.
void setPlain (KEPDrumAudioProcessor& processor, const juce::String& id, float plain)
{
    auto* parameter = processor.getParameterState().getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

// Reads the plain value, not the normalised one, from the atomic that the parameter state keeps
// for this ID. The ID must exist, because the returned pointer is used unchecked.
float plainOf (KEPDrumAudioProcessor& processor, const juce::String& id)
{
    return processor.getParameterState().getRawParameterValue (id)->load();
}

// Short releases keep hits apart, so each one's onset shows on the outputs.
void useShortReleases (KEPDrumAudioProcessor& processor)
{
    // Voices count from 1 in the parameter IDs, and each suffix brings its own leading space. The
    // 0.0f is normalised, so it stands for the shortest release in the range and not for zero
    // seconds.
    for (int n = 1; n <= 6; ++n)
        for (const char* suffix : {" RELEASE1", " RELEASE2"})
            processor.getParameterState()
                .getParameter (voiceParameterId (n, suffix))
                ->setValueNotifyingHost (0.0f);
}

// Writes a track's mask, speed and length into the holders, mapping plain ranges to 0 to 1: mask 0
// to 65535, speed 1 to 10, length 1 to 16. Speed 3 becomes 2/9 and length 5 becomes 4/15. The live
// parameters stay as they are until the pattern is loaded, so tests call this before the block or
// restore that loads it.
void setTrack (KEPDrumAudioProcessor& processor, int pattern, int track, int mask, int speed, int length)
{
    processor.getTrackMaskHolder (pattern, track)->setValue (static_cast<float> (mask) / 65535.0f);
    processor.getTrackSettingHolder (pattern, track, 0)->setValue (static_cast<float> (speed - 1) / 9.0f);
    processor.getTrackSettingHolder (pattern, track, 1)->setValue (static_cast<float> (length - 1) / 15.0f);
}

// Saving is not a pure read: when a pattern is loaded, its live track values are first written to
// its holders. A test that compares holders around a save has to allow for that.
juce::MemoryBlock saved (KEPDrumAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// The cast is there because JUCE takes the size of a state as an int.
void restore (KEPDrumAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

juce::ValueTree treeOf (const juce::MemoryBlock& block)
{
    return juce::ValueTree::readFromData (block.getData(), block.getSize());
}

// One pattern's holders, in store order.
std::vector<float> patternHolderValues (KEPDrumAudioProcessor& processor, int p)
{
    // One pattern gives 6 * (3 + 16 * (2 + 11)) = 1266 values: three track settings, then time,
    // skip and eleven voice values for each of the sixteen steps. The fixed order lets two
    // patterns or two processors be compared with a plain vector comparison.
    std::vector<float> values;

    for (int t = 0; t < 6; ++t)
    {
        values.push_back (processor.getTrackMaskHolder (p, t)->getValue());
        values.push_back (processor.getTrackSettingHolder (p, t, 0)->getValue());
        values.push_back (processor.getTrackSettingHolder (p, t, 1)->getValue());

        for (int s = 0; s < 16; ++s)
        {
            values.push_back (processor.getStepTimeHolder (p, t, s)->getValue());
            values.push_back (processor.getStepSkipHolder (p, t, s)->getValue());

            for (int k = 0; k < 11; ++k)
                values.push_back (processor.getStepValueHolder (p, t, s, k)->getValue());
        }
    }

    return values;
}

// Every holder's normalised value, in store order, and every host parameter's.
std::vector<float> holderValues (KEPDrumAudioProcessor& processor)
{
    // Sixteen patterns of 1266 values make 20256 numbers, so a stray write to a pattern that a
    // test does not otherwise look at still breaks the comparison.
    std::vector<float> values;

    for (int p = 0; p < 16; ++p)
    {
        const auto pattern = patternHolderValues (processor, p);
        values.insert (values.end(), pattern.begin(), pattern.end());
    }

    return values;
}

// Normalised values in the order of the processor's parameter list, so an index into the result is
// also an index into getParameters().
std::vector<float> parameterValues (KEPDrumAudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

// Puts the messages at sample 0 in the order given. JUCE keeps that order for events at the same
// sample, and the test with two notes in one block relies on it.
juce::MidiBuffer midiOf (std::initializer_list<juce::MidiMessage> messages)
{
    juce::MidiBuffer buffer;

    for (const auto& m : messages)
        buffer.addEvent (m, 0);

    return buffer;
}

// Gives the left channel of a track's auxiliary bus when all the buses are stereo. The main mix
// takes channels 0 and 1, so track 0 gives 2 and track 5 gives 12. It does not hold for a layout
// with mono or disabled buses.
int auxChannel (int track)
{
    return 2 + 2 * track;
}

} // namespace

// Proves that the holders of each kind lie next to each other in memory, with the last index
// varying fastest. The step players keep a pointer to the first step of a track, so this layout is
// more than a detail of storage.
TEST (KEPDrumAudioProcessor, PatternStoreSizesAndIndices)
{
    KEPDrumAudioProcessor processor;

    struct Case
    {
        PatternValueHolder* first;
        PatternValueHolder* last;
        // Distance from the first holder to the last, so one less than the size of the store: 16 *
        // 6 * 16 * 11 - 1 = 16895 for the step values.
        std::ptrdiff_t lastIndex;
        const char* firstId;
        const char* lastId;
    };

    const Case cases[] = {
        {processor.getStepValueHolder (0, 0, 0, 0), processor.getStepValueHolder (15, 5, 15, 10), 16895,
         "P1T1S1M0", "P16T6S16M10"},
        {processor.getStepTimeHolder (0, 0, 0), processor.getStepTimeHolder (15, 5, 15), 1535, "P1T1S",
         "P16T6S"},
        {processor.getStepSkipHolder (0, 0, 0), processor.getStepSkipHolder (15, 5, 15), 1535, "P1T1S",
         "P16T6S"},
        {processor.getTrackMaskHolder (0, 0), processor.getTrackMaskHolder (15, 5), 95, "P1T1mask",
         "P16T6mask"},
        {processor.getTrackSettingHolder (0, 0, 0), processor.getTrackSettingHolder (15, 5, 1), 191,
         "P1T1speed", "P16T6length"},
    };

    for (const auto& c : cases)
    {
        ASSERT_NE (c.first, nullptr);
        ASSERT_NE (c.last, nullptr);
        // Subtracting the pointers is meaningful only because both belong to one array, so this
        // line depends on the contiguous store that it checks.
        EXPECT_EQ (c.last - c.first, c.lastIndex);
        EXPECT_EQ (c.first->getParameterID(), c.firstId);
        EXPECT_EQ (c.last->getParameterID(), c.lastId);
        // JUCE gives -1 to a parameter that was not added to a processor, so the host does not see
        // the holders in its parameter list.
        EXPECT_EQ (c.last->getParameterIndex(), -1);
    }

    // Speed and length alternate: the last track's speed sits at 15 * 12 + 5 * 2 = 190, one before
    // its length at 191.
    EXPECT_EQ (processor.getTrackSettingHolder (15, 5, 0) - processor.getTrackSettingHolder (0, 0, 0), 190);
    // A step has 11 values, a track 16 * 11 = 176 and a pattern 6 * 176 = 1056, so pattern 2,
    // track 3, step 4, value 5 sits at 2689.
    EXPECT_EQ (processor.getStepValueHolder (2, 3, 4, 5) - processor.getStepValueHolder (0, 0, 0, 0),
               2 * 1056 + 3 * 176 + 4 * 11 + 5);
    // An index one past the end, or a negative one, must give null. Plain offset arithmetic would
    // turn track 6 of pattern 0 into track 0 of pattern 1.
    EXPECT_EQ (processor.getStepValueHolder (16, 0, 0, 0), nullptr);
    EXPECT_EQ (processor.getStepTimeHolder (0, 6, 0), nullptr);
    EXPECT_EQ (processor.getTrackSettingHolder (0, 0, 2), nullptr);
    EXPECT_EQ (processor.getTrackMaskHolder (-1, 0), nullptr);
}

// Needs the layoutDefaults start state, because a processor made without it begins with a factory
// program in its holders.
TEST (KEPDrumAudioProcessor, NewPatternStoreHoldsTheDefaults)
{
    KEPDrumAudioProcessor processor (KEPDrumAudioProcessor::StartState::layoutDefaults);

    // ASSERT stops at the first wrong holder. With EXPECT, one wrong default could print thousands
    // of failures.
    for (int p = 0; p < 16; ++p)
        for (int t = 0; t < 6; ++t)
        {
            ASSERT_EQ (processor.getTrackMaskHolder (p, t)->get(), 0.0f);
            ASSERT_EQ (processor.getTrackSettingHolder (p, t, 0)->get(), 7.0f);
            ASSERT_EQ (processor.getTrackSettingHolder (p, t, 1)->get(), 8.0f);

            for (int s = 0; s < 16; ++s)
            {
                ASSERT_EQ (processor.getStepTimeHolder (p, t, s)->get(), 0.0f);
                ASSERT_EQ (processor.getStepSkipHolder (p, t, s)->get(), 0.0f);

                for (int k = 0; k < 11; ++k)
                    ASSERT_EQ (processor.getStepValueHolder (p, t, s, k)->get(), 0.0f);
            }
        }

    // The mask spans all sixteen step bits, so a normalised 1 must read as 65535.
    auto* mask = processor.getTrackMaskHolder (3, 2);
    mask->setValue (1.0f);
    EXPECT_EQ (mask->get(), 65535.0f);
    // The ranges start at 1, so the default speed 7 is stored as 6/9 and the default length 8 as
    // 7/15.
    EXPECT_FLOAT_EQ (processor.getTrackSettingHolder (0, 0, 0)->getValue(), 6.0f / 9.0f);
    EXPECT_FLOAT_EQ (processor.getTrackSettingHolder (0, 0, 1)->getValue(), 7.0f / 15.0f);

    // Step values have a range of 0 to 1, so the plain and the normalised value must be the same
    // number, with no rounding between them.
    auto* value = processor.getStepValueHolder (1, 1, 1, 1);
    value->setValue (0.37f);
    EXPECT_EQ (value->getValue(), value->get());
}

// Checks the skeleton that a new processor keeps in its state tree, before any save. Its values
// are placeholders: each step property is 1.0 here, while the holders of the same new processor
// read 0.
TEST (KEPDrumAudioProcessor, DefaultPatternTreeShape)
{
    KEPDrumAudioProcessor processor (KEPDrumAudioProcessor::StartState::layoutDefaults);
    const auto state = processor.getParameterState().state;
    const auto misc = state.getChild (state.getNumChildren() - 1);

    ASSERT_TRUE (misc.hasType ("miscData")) << "the last child of the state";
    ASSERT_EQ (misc.getNumChildren(), 16);
    EXPECT_EQ (misc.getNumProperties(), 0);
    // Counts the steps that passed the inner checks. The total of 16 * 6 * 16 = 1536 shows that
    // the loops reached them all.
    int steps = 0;

    for (int p = 0; p < 16; ++p)
    {
        const auto pattern = misc.getChild (p);
        ASSERT_TRUE (pattern.hasType ("pattern" + juce::String (p + 1)));
        ASSERT_EQ (pattern.getNumChildren(), 6);
        EXPECT_TRUE (pattern.getProperty ("trackspeed").isInt());
        EXPECT_EQ (static_cast<int> (pattern.getProperty ("tracklength")), 0);

        for (int t = 0; t < 6; ++t)
        {
            const auto track = pattern.getChild (t);
            ASSERT_TRUE (track.hasType ("track" + juce::String (t + 1)));
            ASSERT_EQ (track.getNumProperties(), 1);
            EXPECT_TRUE (track.getProperty ("mask" + juce::String (t + 1)).isInt());
            ASSERT_EQ (track.getNumChildren(), 16);

            for (int s = 0; s < 16; ++s)
            {
                const auto step = track.getChild (s);
                ASSERT_TRUE (step.hasType ("step" + juce::String (s + 1)));
                ASSERT_EQ (step.getNumProperties(), 13);

                // Property order is checked as well as the names: value k of a step holder has to
                // match entry k of the name table, with "Time" and "Skip" following as 11 and 12.
                for (int k = 0; k < 11; ++k)
                    ASSERT_EQ (step.getPropertyName (k).toString(),
                               VoiceParameterNames[static_cast<size_t> (k)]);

                EXPECT_EQ (step.getPropertyName (11).toString(), "Time");
                EXPECT_EQ (step.getPropertyName (12).toString(), "Skip");

                for (int i = 0; i < 13; ++i)
                    ASSERT_TRUE (step.getProperty (step.getPropertyName (i)).isDouble() &&
                                 static_cast<double> (step.getProperty (step.getPropertyName (i))) == 1.0);

                ++steps;
            }
        }
    }

    EXPECT_EQ (steps, 1536);
}

//==============================================================================
// State

TEST (KEPDrumAudioProcessor, StateRoundTripCarriesEveryKindOfValue)
{
    // The source renders no block, so it has no pattern loaded and its save leaves the holders set
    // below alone. With pattern 9 loaded, the live values would replace that pattern's settings.
    KEPDrumAudioProcessor source;
    setPlain (source, "PATTERN", 9.0f);
    setPlain (source, "VOICE3 LEVEL", 0.81f);
    setPlain (source, "VOICE2 FREQUENCY START", 1234.0f);
    setPlain (source, "VOICE6 ALGO", 1.0f);
    setPlain (source, "VOICE4 TOGGLE", 0.0f);
    setPlain (source, "ACTIVE TRACK 5 SPEED", 2.0f);

    for (int p = 0; p < 16; ++p)
        for (int t = 0; t < 6; ++t)
        {
            // The largest mask is 95 * 601 = 57095, below 65536, so each of the 96 tracks gets a
            // different one and swapped tracks would show. Pattern 9, track 0 gets mask 54 * 601 =
            // 32454, speed 10 and length 12.
            setTrack (source, p, t, (p * 6 + t) * 601 % 65536, 1 + (p + t) % 10, 1 + (p * 3 + t) % 16);

            for (int s = 0; s < 16; ++s)
            {
                // The remainder by 101 gives 0 to 100, so after the division each value stays
                // within the holder's range of 0 to 1.
                source.getStepTimeHolder (p, t, s)->setValue (static_cast<float> ((p + s) % 101) / 100.0f);
                source.getStepSkipHolder (p, t, s)->setValue (static_cast<float> ((t + s * 7) % 101) /
                                                              100.0f);

                for (int k = 0; k < 11; ++k)
                    source.getStepValueHolder (p, t, s, k)
                        ->setValue (static_cast<float> ((p + t + s + k) % 101) / 100.0f);
            }
        }

    const auto blob = saved (source);
    KEPDrumAudioProcessor target;
    restore (target, blob);

    // Holders are compared exactly, since a float widened to a double for the tree comes back as
    // the same float.
    EXPECT_EQ (holderValues (target), holderValues (source));
    const auto restored = parameterValues (target), original = parameterValues (source);
    ASSERT_EQ (restored.size(), original.size());

    // Plain values pass through the ranges' float mapping. The live track values are those of the
    // selected pattern, which the restore loads.
    for (size_t i = 0; i < restored.size(); ++i)
    {
        if (!target.getParameters()[static_cast<int> (i)]->getName (100).startsWith ("Track "))
        {
            EXPECT_NEAR (restored[i], original[i], 1.0e-6) << i;
        }
    }

    // No block has run on the target, so the restore itself must have selected and loaded the
    // pattern.
    EXPECT_EQ (target.currentPatternIndex.load(), 9);
    EXPECT_TRUE (target.stateRestored.load());

    for (int t = 0; t < 6; ++t)
    {
        const auto id = "ACTIVE TRACK " + juce::String (t + 1);
        // The live parameters must show the holders of pattern 9 from the source, not the live
        // values that were saved beside them.
        EXPECT_EQ (plainOf (target, id + " MASK"), source.getTrackMaskHolder (9, t)->get()) << t;
        EXPECT_EQ (plainOf (target, id + " SPEED"), source.getTrackSettingHolder (9, t, 0)->get()) << t;
        EXPECT_EQ (plainOf (target, id + " LENGTH"), source.getTrackSettingHolder (9, t, 1)->get()) << t;
    }

    const auto tree = treeOf (blob);
    EXPECT_TRUE (tree.hasType ("Parameters"));
    EXPECT_EQ (tree.getProperty ("version").toString(), "1.3.1");
    EXPECT_EQ (tree.getChildWithName ("miscData").getNumChildren(), 16);
}

// Edits made in the live parameters reach the holders late, so a save has to collect them first.
// This checks both the saved tree and the holders afterwards.
TEST (KEPDrumAudioProcessor, SaveCarriesTheLiveValuesOfTheLoadedPattern)
{
    KEPDrumAudioProcessor processor;
    ScriptedPlayHead head;
    BlockRenderer renderer (processor, head);
    setPlain (processor, "PATTERN", 3.0f);
    // This block makes pattern 3 the loaded one. Without it the edits below would belong to no
    // pattern and the save would leave them out of the pattern data.
    renderer.render (512);
    ASSERT_EQ (processor.currentPatternIndex.load(), 3);

    setPlain (processor, "ACTIVE TRACK 2 MASK", 0b1001);
    setPlain (processor, "ACTIVE TRACK 2 SPEED", 4.0f);
    setPlain (processor, "ACTIVE TRACK 2 LENGTH", 12.0f);
    juce::MemoryBlock block;
    block.setSize (2 * 1024 * 1024, true); // a save replaces whatever the block held
    processor.getStateInformation (block);

    const auto tree = treeOf (block);
    // Reading a tree ignores bytes after its end, so the size is compared too. Otherwise the rest
    // of the two megabytes could stay in the block unnoticed.
    EXPECT_EQ (blobOf (tree).getSize(), block.getSize());
    const auto track =
        tree.getChildWithName ("miscData").getChildWithName ("pattern4").getChildWithName ("track2");
    // The expected value is divided as a float and then widened, in the same way as the saved one.
    // A quotient worked out in double would differ in its last digits and fail.
    EXPECT_DOUBLE_EQ (track.getProperty ("mask2"),
                      static_cast<double> (static_cast<float> (0b1001) / 65535.0f));
    EXPECT_DOUBLE_EQ (track.getProperty ("trackspeed"), static_cast<double> (3.0f / 9.0f));
    EXPECT_DOUBLE_EQ (track.getProperty ("tracklength"), static_cast<double> (11.0f / 15.0f));
    // The save also wrote the mask back to the holder: 0b1001 is 9, and parameter track 2 is
    // holder track 1.
    EXPECT_EQ (processor.getTrackMaskHolder (3, 1)->get(), 9.0f);
}

// The counterpart to the test above: the loaded index is still -1, so the live mask has no owner.
// Copying it into pattern 1 just because that one is selected would overwrite stored data.
TEST (KEPDrumAudioProcessor, SaveWithNoPatternLoadedCopiesNoLiveValue)
{
    KEPDrumAudioProcessor processor (KEPDrumAudioProcessor::StartState::layoutDefaults);
    setPlain (processor, "ACTIVE TRACK 1 MASK", 0xffff);
    const auto tree = treeOf (saved (processor));

    const auto track =
        tree.getChildWithName ("miscData").getChildWithName ("pattern1").getChildWithName ("track1");
    EXPECT_EQ (static_cast<double> (track.getProperty ("mask1")), 0.0);
    EXPECT_EQ (processor.getTrackMaskHolder (0, 0)->get(), 0.0f);
}

// The root's type name must not decide whether a state is read, as some factory programs have a
// "VST3" root and others "Parameters". The name that was read must also come back in the next
// save.
TEST (KEPDrumAudioProcessor, AnyRootTypeIsTakenAndKept)
{
    KEPDrumAudioProcessor source;
    setPlain (source, "VOICE1 PAN", 0.2f);
    source.getStepValueHolder (7, 2, 5, 4)->setValue (0.66f);
    auto tree = treeOf (saved (source));
    juce::ValueTree vst3 ("VST3");
    vst3.copyPropertiesAndChildrenFrom (tree, nullptr);

    KEPDrumAudioProcessor target;
    restore (target, blobOf (vst3));

    EXPECT_FLOAT_EQ (plainOf (target, "VOICE1 PAN"), 0.2f);
    EXPECT_FLOAT_EQ (target.getStepValueHolder (7, 2, 5, 4)->get(), 0.66f);
    EXPECT_TRUE (treeOf (saved (target)).hasType ("VST3"));
}

// A blob that cannot be read has to leave the processor as it was, with the unsaved edits, the
// loaded pattern and the stateRestored flag untouched.
TEST (KEPDrumAudioProcessor, BlobsWithoutAWellFormedTreeChangeNothing)
{
    KEPDrumAudioProcessor reference (KEPDrumAudioProcessor::StartState::layoutDefaults);
    const auto good = saved (reference);
    juce::MemoryBlock truncated (good.getData(), good.getSize() - 100);
    juce::MemoryBlock noise (4096);
    // The fixed seed makes the noise the same in each run, so a failure can be repeated.
    juce::Random random (7);

    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = static_cast<char> (random.nextInt (256));

    const unsigned char hugeCount[] = {'P', 'a', 'r', 'a', 'm', 's', 0, 0, 4, 0xff, 0xff, 0xff, 0x7f};
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        {"empty", juce::MemoryBlock()},
        {"truncated", truncated},
        {"noise", noise},
        {"a child count of two billion", juce::MemoryBlock (hugeCount, sizeof (hugeCount))},
    };

    for (const auto& [what, blob] : cases)
    {
        // Each blob gets a new processor, so a change made by one cannot hide in the next. The
        // layoutDefaults start state also matters for the last check: a processor that starts with
        // a factory program already has stateRestored set.
        KEPDrumAudioProcessor processor (KEPDrumAudioProcessor::StartState::layoutDefaults);
        ScriptedPlayHead head;
        BlockRenderer renderer (processor, head);
        setPlain (processor, "PATTERN", 2.0f);
        renderer.render (64);
        processor.getStepValueHolder (0, 0, 0, 0)->setValue (0.5f); // an unsaved edit
        setPlain (processor, "VOICE1 LEVEL", 0.9f);
        // Both snapshots are taken after the edits and before the restore, so they also show
        // whether the edits themselves survive.
        const auto holders = holderValues (processor);
        const auto parameters = parameterValues (processor);

        restore (processor, blob);

        EXPECT_EQ (holderValues (processor), holders) << what;
        EXPECT_EQ (parameterValues (processor), parameters) << what;
        EXPECT_EQ (processor.currentPatternIndex.load(), 2) << what;
        EXPECT_FALSE (processor.stateRestored.load()) << what;
    }
}

// Within pattern data that is present, a missing value reads as normalised 0 and not as the layout
// default. Speed and length therefore become 1 instead of 7 and 8.
TEST (KEPDrumAudioProcessor, AbsentPatternValuesReadAsMinima)
{
    juce::ValueTree state ("Parameters");
    juce::ValueTree misc ("miscData");
    juce::ValueTree pattern ("pattern1");
    juce::ValueTree track ("track1");
    juce::ValueTree step ("step1");
    step.setProperty ("Level", 0.4, nullptr); // present: kept; everything else absent
    step.setProperty ("Time", std::numeric_limits<double>::quiet_NaN(), nullptr);
    track.appendChild (step, nullptr);
    pattern.appendChild (track, nullptr);
    misc.appendChild (pattern, nullptr);
    state.appendChild (misc, nullptr);

    KEPDrumAudioProcessor processor;
    // A value other than 0 beforehand, so that the 0 checked below must come from the restore.
    processor.getStepTimeHolder (0, 0, 0)->setValue (0.7f);
    restore (processor, blobOf (state));

    EXPECT_FLOAT_EQ (processor.getStepValueHolder (0, 0, 0, 0)->get(), 0.4f);
    EXPECT_EQ (processor.getStepTimeHolder (0, 0, 0)->get(), 0.0f) << "not a number reads as absent";

    // Pattern 0 is partly present in the blob and pattern 9 is missing altogether. Both must give
    // the same minima.
    for (int p : {0, 9})
    {
        EXPECT_EQ (processor.getTrackMaskHolder (p, 0)->get(), 0.0f);
        EXPECT_EQ (processor.getTrackSettingHolder (p, 0, 0)->get(), 1.0f);
        EXPECT_EQ (processor.getTrackSettingHolder (p, 0, 1)->get(), 1.0f);
        EXPECT_EQ (processor.getStepSkipHolder (p, 0, 3)->get(), 0.0f);
        EXPECT_EQ (processor.getStepValueHolder (p, 5, 15, 10)->get(), 0.0f);
    }

    // Parameters of an older blob without "miscData" follow it; the patterns keep their values.
    KEPDrumAudioProcessor other;
    // Here the whole "miscData" child is missing, which is a different case from gaps inside it:
    // the holders must keep what they have instead of falling to the minima.
    other.getStepSkipHolder (4, 4, 4)->setValue (0.3f);
    juce::ValueTree parametersOnly ("Parameters");
    juce::ValueTree param ("PARAM");
    param.setProperty ("id", "VOICE2 LEVEL", nullptr);
    param.setProperty ("value", 0.25, nullptr);
    parametersOnly.appendChild (param, nullptr);
    restore (other, blobOf (parametersOnly));

    EXPECT_FLOAT_EQ (plainOf (other, "VOICE2 LEVEL"), 0.25f);
    EXPECT_FLOAT_EQ (other.getStepSkipHolder (4, 4, 4)->get(), 0.3f);
    // The next save must again write full pattern data, although the restored tree had none.
    // Holder (4, 4, 4) appears under "pattern5", "track5" and "step5".
    const auto next = treeOf (saved (other));
    EXPECT_EQ (next.getProperty ("version").toString(), "1.3.1");
    EXPECT_FLOAT_EQ (static_cast<float> (static_cast<double> (next.getChildWithName ("miscData")
                                                                  .getChildWithName ("pattern5")
                                                                  .getChildWithName ("track5")
                                                                  .getChildWithName ("step5")
                                                                  .getProperty ("Skip"))),
                     0.3f);
}

// An infinite value must not reach the parameters. Unlike gaps in the pattern data, such a
// parameter falls back to its default and not to its minimum.
TEST (KEPDrumAudioProcessor, ParameterValuesThatAreNotNumbersReadAsDefaults)
{
    juce::ValueTree state ("Parameters");

    for (const char* id : {"VOICE1 LEVEL", "ACTIVE TRACK 1 SPEED"})
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        param.setProperty ("value", std::numeric_limits<double>::infinity(), nullptr);
        state.appendChild (param, nullptr);
    }

    KEPDrumAudioProcessor processor;
    // Moved away from its default of 0.5 first, so that the check does not pass on a value that
    // was simply left alone.
    setPlain (processor, "VOICE1 LEVEL", 0.9f);
    restore (processor, blobOf (state));

    EXPECT_FLOAT_EQ (plainOf (processor, "VOICE1 LEVEL"), 0.5f);
    EXPECT_FLOAT_EQ (plainOf (processor, "ACTIVE TRACK 1 SPEED"), 7.0f);
}

// Covers the two halves of a pattern switch on their own: storing live speeds and lengths into a
// pattern's holders, and loading them back with a notice to the host.
TEST (KEPDrumAudioProcessor, TrackSettingsMoveBetweenParametersAndHolders)
{
    KEPDrumAudioProcessor processor;
    juce::Array<int> told;

    // Records the index of each parameter the host would hear of. It holds a reference to the
    // list, so the list is declared before it.
    struct Listener : juce::AudioProcessorListener
    {
        explicit Listener (juce::Array<int>& list) : indices (list) {}
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
        {
            indices.add (index);
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        juce::Array<int>& indices;
    } listener (told);

    processor.addListener (&listener);

    const auto holders = holderValues (processor);
    const auto parameters = parameterValues (processor);

    // One below and one above the valid patterns 0 to 15. -1 is also the index that means no
    // pattern is loaded, so both calls must accept it and do nothing.
    for (int outside : {-1, 16})
    {
        processor.storeTrackSettings (outside);
        processor.loadTrackSettings (outside);
    }

    EXPECT_EQ (holderValues (processor), holders);
    EXPECT_EQ (parameterValues (processor), parameters);
    EXPECT_TRUE (told.isEmpty());

    // Plain speed is 1 + 4 = 5 and plain length 1 + 7 = 8. Neither is the layout default, so the
    // values read below must come from these holders.
    processor.getTrackSettingHolder (6, 2, 0)->setValue (4.0f / 9.0f);
    processor.getTrackSettingHolder (6, 2, 1)->setValue (7.0f / 15.0f);
    processor.loadTrackSettings (6);
    EXPECT_EQ (plainOf (processor, "ACTIVE TRACK 3 SPEED"), 5.0f);
    EXPECT_EQ (plainOf (processor, "ACTIVE TRACK 3 LENGTH"), 8.0f);
    // Six tracks with two settings each give 12 notices, which leaves no room for one about a
    // mask.
    EXPECT_EQ (told.size(), 12) << "the host hears of each speed and length";

    setPlain (processor, "ACTIVE TRACK 6 LENGTH", 3.0f);
    processor.storeTrackSettings (11);
    EXPECT_EQ (processor.getTrackSettingHolder (11, 5, 1)->get(), 3.0f);
    // The listener is declared after the processor and so is destroyed first. Without this call
    // the processor would be left with a dangling pointer.
    processor.removeListener (&listener);
}

// Saves and restores on other threads while the audio thread keeps switching patterns: every
// pattern keeps its own values, and every restore ends with the selected pattern reloaded.
TEST (KEPDrumAudioProcessor, StateCallsAndPatternSwitchesNeverMixPatterns)
{
    KEPDrumAudioProcessor processor;

    // Each pattern gets its own mask and length, 1000 + p and 1 + p, so a value stored into the
    // wrong pattern can be recognised by its number.
    for (int p = 0; p < 16; ++p)
        for (int t = 0; t < 6; ++t)
            setTrack (processor, p, t, 1000 + p, 1 + p % 10, 1 + p);

    const auto blob = saved (processor);
    ScriptedPlayHead head;
    BlockRenderer renderer (processor, head, 48000.0, 64);
    // Atomic because the host thread writes it while the rendering loop reads it.
    std::atomic<bool> done{false};

    std::thread host (
        [&]
        {
            // Even rounds restore the state saved at the start, odd rounds the one just saved in
            // the middle of the switching. If a save caught a half-switched pattern, the odd
            // rounds would bring the mixture back into the holders.
            for (int i = 0; i < 40; ++i)
            {
                juce::MemoryBlock block;
                processor.getStateInformation (block);
                processor.setStateInformation (
                    i % 2 == 0 ? blob.getData() : block.getData(),
                    static_cast<int> (i % 2 == 0 ? blob.getSize() : block.getSize()));
            }

            done = true;
        });

    auto* pattern = processor.getParameterState().getParameter ("PATTERN");

    // This thread plays the audio thread and runs as long as the host thread is busy. Each block
    // asks for the next pattern, so nearly each render stores one pattern and loads another.
    for (int block = 0; !done; ++block)
    {
        pattern->setValueNotifyingHost (pattern->convertTo0to1 (static_cast<float> (block % 16)));
        renderer.render (64);
    }

    // The join comes before any check, so nothing else touches the holders from here on. The last
    // block then takes up whichever pattern is selected at the end.
    host.join();
    renderer.render (64);

    for (int p = 0; p < 16; ++p)
        for (int t = 0; t < 6; ++t)
        {
            ASSERT_EQ (processor.getTrackMaskHolder (p, t)->get(), 1000.0f + p) << p << " " << t;
            ASSERT_EQ (processor.getTrackSettingHolder (p, t, 1)->get(), 1.0f + p) << p << " " << t;
        }

    // Which pattern ends up loaded depends on the timing of the threads, so the expected values
    // are worked out from the index instead of being fixed.
    const int loaded = processor.currentPatternIndex.load();
    ASSERT_GE (loaded, 0);
    EXPECT_EQ (plainOf (processor, "ACTIVE TRACK 1 MASK"), 1000.0f + loaded);
    EXPECT_EQ (processor.trackPlayers[0].stepLocks.load(), processor.getStepValueHolder (loaded, 0, 0, 0));
}

// Hosts run no block for a bypassed or suspended plug-in, or for a project just opened and not
// played: an edit of the live track values right after a restore or a program change must stay,
// through the next block and through a save and a reopen.
TEST (KEPDrumAudioProcessor, EditsRightAfterARestoreOrProgramChangeStand)
{
    // A way to bring new pattern data in. The edits and checks after it are the same for each one.
    struct Case
    {
        const char* what;
        std::function<void (KEPDrumAudioProcessor&)> load;
    };

    KEPDrumAudioProcessor source;
    setPlain (source, "PATTERN", 3.0f);
    const auto patternThreeSelected = saved (source);

    const Case cases[] = {
        {"restore", [&] (KEPDrumAudioProcessor& p) { restore (p, patternThreeSelected); }},
        {"program change", [] (KEPDrumAudioProcessor& p) { p.setCurrentProgram (13); }},
        {"paste into the loaded pattern",
         [] (KEPDrumAudioProcessor& p)
         {
             // pastePattern alone writes holders and leaves the live parameters as they are, so
             // for the loaded pattern 7 the paste runs as a callback inside rewritePattern. An
             // invalid tree will do as the clipboard, because the copy fills it.
             juce::ValueTree clipboard;
             p.copyPattern (2, clipboard);
             p.rewritePattern (7, [&] { p.pastePattern (7, clipboard); });
         }},
    };

    for (const auto& c : cases)
    {
        KEPDrumAudioProcessor processor;
        ScriptedPlayHead head;
        BlockRenderer renderer (processor, head);
        renderer.render (512);
        // The second block makes pattern 7 the loaded one, so a load that mixes up the old and the
        // new pattern would put the edits into 7.
        setPlain (processor, "PATTERN", 7.0f);
        renderer.render (512);

        c.load (processor);
        // Read after the load, because each case may select a different pattern: 3 for the
        // restore, the program's own for the program change, and still 7 for the paste.
        const int selected = static_cast<int> (plainOf (processor, "PATTERN"));
        setPlain (processor, "ACTIVE TRACK 1 MASK", 255.0f);
        setPlain (processor, "ACTIVE TRACK 2 LENGTH", 3.0f);

        // Saved before another block runs. The edits must already count as belonging to the
        // selected pattern, or the save would lose them.
        const auto reopenedFrom = saved (processor);
        KEPDrumAudioProcessor reopened;
        restore (reopened, reopenedFrom);
        EXPECT_EQ (plainOf (reopened, "ACTIVE TRACK 1 MASK"), 255.0f) << c.what;
        EXPECT_EQ (reopened.getTrackMaskHolder (selected, 0)->get(), 255.0f) << c.what;
        EXPECT_EQ (reopened.getTrackSettingHolder (selected, 1, 1)->get(), 3.0f) << c.what;

        // This block must see the pattern as already loaded. Loading it again here would write the
        // holder values over the two edits.
        renderer.render (512);
        EXPECT_EQ (plainOf (processor, "ACTIVE TRACK 1 MASK"), 255.0f) << c.what;
        EXPECT_EQ (plainOf (processor, "ACTIVE TRACK 2 LENGTH"), 3.0f) << c.what;
        EXPECT_EQ (processor.currentPatternIndex.load(), selected) << c.what;
    }
}

// A blob whose live values disagree with its selected pattern's: the pattern's values are what
// plays, as soon as the restore returns.
TEST (KEPDrumAudioProcessor, RestoreLoadsTheSelectedPatternsValuesAtOnce)
{
    KEPDrumAudioProcessor source;
    setTrack (source, 4, 0, 0b1011, 3, 5);
    setPlain (source, "PATTERN", 4.0f);
    setPlain (source, "ACTIVE TRACK 1 MASK", 77.0f); // belongs to no pattern: none is loaded
    auto tree = treeOf (saved (source));
    // Writes the value into the tree itself, so the blob surely holds 77 for the live mask while
    // its pattern 4 holds 11, whatever the save did with it.
    tree.getChildWithProperty ("id", "ACTIVE TRACK 1 MASK").setProperty ("value", 77.0, nullptr);

    KEPDrumAudioProcessor processor;
    // Cleared so that only the restore can set it again. The test renders no block.
    processor.patternChanged = false;
    restore (processor, blobOf (tree));

    EXPECT_EQ (processor.currentPatternIndex.load(), 4);
    EXPECT_TRUE (processor.patternChanged.load());
    // 0b1011 is 11. A result of 77 would mean that the saved live value had won over the pattern's
    // own.
    EXPECT_EQ (plainOf (processor, "ACTIVE TRACK 1 MASK"), 11.0f);
    EXPECT_EQ (plainOf (processor, "ACTIVE TRACK 1 SPEED"), 3.0f);
    EXPECT_EQ (plainOf (processor, "ACTIVE TRACK 1 LENGTH"), 5.0f);
    // The player must point into the selected pattern as well, since parameters and step data have
    // to change together.
    EXPECT_EQ (processor.trackPlayers[0].stepLocks.load(), processor.getStepValueHolder (4, 0, 0, 0));
    EXPECT_EQ (processor.getTrackMaskHolder (4, 0)->get(), 11.0f);
}

// A block that runs while a restore replaces the parameters (here from the restore's own
// parameter notification, as an audio thread may at that moment) must not store the restored live
// values into the pattern loaded before: for a blob without pattern data, that pattern keeps its own.
TEST (KEPDrumAudioProcessor, BlockDuringARestoreStoresNothingIntoTheOldPattern)
{
    KEPDrumAudioProcessor processor;
    ScriptedPlayHead head;
    BlockRenderer renderer (processor, head);
    // Pattern 2 gets values that differ from those in the blob, so a wrong store would replace
    // 1234 with 4321.
    setTrack (processor, 2, 0, 1234, 4, 9);
    setPlain (processor, "PATTERN", 2.0f);
    renderer.render (512);
    ASSERT_EQ (processor.currentPatternIndex.load(), 2);

    KEPDrumAudioProcessor other;
    setPlain (other, "PATTERN", 5.0f);
    setPlain (other, "ACTIVE TRACK 1 MASK", 4321.0f);
    setPlain (other, "VOICE6 LEVEL", 0.25f);
    auto tree = treeOf (saved (other));
    // With the pattern data removed, the restore does not rewrite the holders of pattern 2. A
    // wrong store during the restore would therefore stay visible at the end.
    tree.removeChild (tree.getChildWithName ("miscData"), nullptr);
    tree.getChildWithProperty ("id", "ACTIVE TRACK 1 MASK").setProperty ("value", 4321.0, nullptr);

    // Renders a block from inside the parameter notification, which puts it between two restored
    // values on a single thread. The moment is then the same in each run, unlike a race between
    // real threads.
    struct BlockOnChange : juce::AudioProcessorParameter::Listener
    {
        BlockRenderer& renderer;
        int blocks = 0;
        explicit BlockOnChange (BlockRenderer& r) : renderer (r) {}
        void parameterValueChanged (int, float) override
        {
            ++blocks;
            renderer.render (64);
        }
        void parameterGestureChanged (int, bool) override {}
    } blockOnChange (renderer);

    // A block after each restored value, so that one comes after every order of the values.
    for (auto* parameter : processor.getParameters())
        parameter->addListener (&blockOnChange);

    // The listeners are attached just around this call, so that the blocks come from parameter
    // changes made by the restore.
    restore (processor, blobOf (tree));

    for (auto* parameter : processor.getParameters())
        parameter->removeListener (&blockOnChange);

    // Without at least one such block the checks below would pass while proving nothing.
    EXPECT_GE (blockOnChange.blocks, 1);
    EXPECT_EQ (processor.getTrackMaskHolder (2, 0)->get(), 1234.0f);
    EXPECT_EQ (processor.getTrackSettingHolder (2, 0, 0)->get(), 4.0f);
    EXPECT_EQ (processor.getTrackSettingHolder (2, 0, 1)->get(), 9.0f);
}

//==============================================================================
// Audio blocks

TEST (KEPDrumAudioProcessor, FirstBlockLoadsTheSelectedPatternAndStoresNothing)
{
    // The new processor has a loaded index of -1. The first block may load pattern 0 but must not
    // store first, or the live mask 77 would overwrite the pattern's 11.
    KEPDrumAudioProcessor processor;
    ScriptedPlayHead head;
    BlockRenderer renderer (processor, head);
    setTrack (processor, 0, 0, 0b1011, 3, 5);
    setPlain (processor, "ACTIVE TRACK 1 MASK", 77.0f); // live values that belong to no pattern
    // Taken after setTrack, so it includes the prepared pattern and must match in full after the
    // block.
    const auto holders = holderValues (processor);

    renderer.render (512);

    EXPECT_EQ (processor.currentPatternIndex.load(), 0);
    EXPECT_TRUE (processor.patternChanged.load());
    EXPECT_EQ (holderValues (processor), holders);
    EXPECT_EQ (plainOf (processor, "ACTIVE TRACK 1 MASK"), 11.0f);
    EXPECT_EQ (plainOf (processor, "ACTIVE TRACK 1 SPEED"), 3.0f);
    EXPECT_EQ (plainOf (processor, "ACTIVE TRACK 1 LENGTH"), 5.0f);

    // A restore marks no pattern loaded: the next block loads it again, even unchanged.
    processor.patternChanged = false;
    restore (processor, saved (processor));
    renderer.render (512);
    EXPECT_TRUE (processor.patternChanged.load());
    EXPECT_EQ (processor.currentPatternIndex.load(), 0);
}

// Follows one complete switch: the edited live values go into pattern 1, which is being left, and
// those of pattern 4 come out, together with the players' step pointers.
TEST (KEPDrumAudioProcessor, PatternSwitchStoresAndLoadsTheLiveTrackValues)
{
    KEPDrumAudioProcessor processor;
    ScriptedPlayHead head;
    BlockRenderer renderer (processor, head);

    // Prepared before the switch and different for each track. Track 0 gets mask 500, speed 2 and
    // length 10, and track 5 gets 505, 7 and 15.
    for (int t = 0; t < 6; ++t)
        setTrack (processor, 4, t, 500 + t, 2 + t, 10 + t);

    setPlain (processor, "PATTERN", 1.0f);
    renderer.render (512);

    for (int n = 1; n <= 6; ++n)
    {
        // Track n gets mask 3 * n and length n, so values stored in the wrong track would not
        // match.
        setPlain (processor, trackParameterId (n, " MASK"), static_cast<float> (n * 3));
        setPlain (processor, trackParameterId (n, " SPEED"), 9.0f);
        setPlain (processor, trackParameterId (n, " LENGTH"), static_cast<float> (n));
    }

    // The first load already set this flag, so it is cleared to show that the switch sets it too.
    processor.patternChanged = false;
    setPlain (processor, "PATTERN", 4.0f);
    renderer.render (512);

    EXPECT_EQ (processor.currentPatternIndex.load(), 4);
    EXPECT_TRUE (processor.patternChanged.load());

    for (int t = 0; t < 6; ++t)
    {
        EXPECT_EQ (processor.getTrackMaskHolder (1, t)->get(), static_cast<float> ((t + 1) * 3));
        EXPECT_EQ (processor.getTrackSettingHolder (1, t, 0)->get(), 9.0f);
        EXPECT_EQ (processor.getTrackSettingHolder (1, t, 1)->get(), static_cast<float> (t + 1));
        EXPECT_EQ (plainOf (processor, trackParameterId (t + 1, " MASK")), 500.0f + t);
        EXPECT_EQ (plainOf (processor, trackParameterId (t + 1, " SPEED")), 2.0f + t);
        EXPECT_EQ (plainOf (processor, trackParameterId (t + 1, " LENGTH")), 10.0f + t);

        const auto& player = processor.trackPlayers[static_cast<size_t> (t)];
        // The pointers must lead to step 0 of this track in the new pattern. The players would
        // otherwise go on reading the steps of pattern 1.
        EXPECT_EQ (player.stepLocks.load(), processor.getStepValueHolder (4, t, 0, 0));
        EXPECT_EQ (player.stepTimes.load(), processor.getStepTimeHolder (4, t, 0));
        EXPECT_EQ (player.stepSkips.load(), processor.getStepSkipHolder (4, t, 0));
    }

    // A second prepareToPlay keeps the pattern's step data and forgets the current steps.
    processor.prepareToPlay (44100.0, 256);
    // Checked with track 2 alone: its pointer still leads into pattern 4, while its current step
    // is back at -1.
    EXPECT_EQ (processor.trackPlayers[2].stepLocks.load(), processor.getStepValueHolder (4, 2, 0, 0));
    EXPECT_EQ (processor.trackPlayers[2].currentStep.load(), -1);
}

namespace
{
// One track's settings and the samples at which its hits must begin. Track counts from 0, time and
// skip are normalised and go to all sixteen steps, and the onsets count from the first rendered
// sample.
struct SequencerCase
{
    const char* what;
    int track, speed, length, mask;
    float time, skip;
    int numSamples;
    std::vector<int> onsets;
};
} // namespace

// At 120 bpm and 48 kHz a quarter note is 24000 samples and an x4 step 6000.
TEST (KEPDrumAudioProcessor, StepsSoundAtTheirSamples)
{
    // With 6000 samples to a step, mask 0b101 hits at 0 and 2 * 6000 = 12000. Mask 0x8001 adds
    // step 15 at 90000, and the pattern starts again at 96000. Speed 1 puts steps 48000 samples
    // apart. A time of 0.5 delays both steps by 2971 samples, a little under half a step, and
    // keeps them 6000 apart.
    const SequencerCase cases[] = {
        {"plain steps", 0, 7, 16, 0b101, 0.0f, 0.0f, 24000, {0, 12000}},
        {"delayed steps", 1, 7, 16, 0b11, 0.5f, 0.0f, 12000, {2971, 8971}},
        {"length 1", 2, 7, 1, 0b1, 0.0f, 0.0f, 24000, {0, 6000, 12000, 18000}},
        {"length 16", 3, 7, 16, 0x8001, 0.0f, 0.0f, 96000 + 6000, {0, 90000, 96000}},
        {"speed 1", 4, 1, 16, 0b11, 0.0f, 0.0f, 96000, {0, 48000}},
        {"speed 10", 5, 10, 16, 0b11, 0.0f, 0.0f, 6000, {0, 2001}},
        {"skip 1", 0, 7, 16, 0xffff, 0.0f, 1.0f, 24000, {}},
        {"skip 0", 0, 7, 4, 0xffff, 0.0f, 0.0f, 24000, {0, 6000, 12000, 18000}},
    };

    for (const auto& c : cases)
    {
        // The default layout has empty masks, so the other five tracks have nothing to play. The
        // silence check on their buses needs that.
        KEPDrumAudioProcessor processor (KEPDrumAudioProcessor::StartState::layoutDefaults);
        useShortReleases (processor);
        // Written before the first block, which loads pattern 0 from these holders.
        setTrack (processor, 0, c.track, c.mask, c.speed, c.length);

        for (int s = 0; s < 16; ++s)
        {
            processor.getStepTimeHolder (0, c.track, s)->setValue (c.time);
            processor.getStepSkipHolder (0, c.track, s)->setValue (c.skip);
        }

        ScriptedPlayHead head;
        // Blocks of 1000 samples are shorter than a step. Onsets such as 6000 fall on a block's
        // first sample and others, such as 2001 or 2971, inside a block, so both places are
        // covered.
        BlockRenderer renderer (processor, head, 48000.0, 1000);
        renderer.render (c.numSamples);

        EXPECT_EQ (renderer.onsets (auxChannel (c.track)), c.onsets) << c.what;
        // The main mix must show the same onsets as the auxiliary bus, so a hit may not be shifted
        // on its way into either.
        EXPECT_EQ (renderer.onsets (0), c.onsets) << c.what << ": main mix";

        for (int t = 0; t < 6; ++t)
        {
            if (t != c.track)
            {
                EXPECT_TRUE (isSilent (renderer.channel (auxChannel (t)))) << c.what << " aux " << t + 1;
            }
        }
    }
}

// Each track wraps at its own length. Three steps of 6000 samples repeat after 18000 and four
// after 24000, so the two meet again at 72000, which is just past the rendered range.
TEST (KEPDrumAudioProcessor, PolymetricTracksKeepTheirOwnLengths)
{
    KEPDrumAudioProcessor processor;
    useShortReleases (processor);
    setTrack (processor, 0, 0, 0b1, 7, 3);
    setTrack (processor, 0, 1, 0b1, 7, 4);
    ScriptedPlayHead head;
    BlockRenderer renderer (processor, head, 48000.0, 1000);
    renderer.render (72000);

    EXPECT_EQ (renderer.onsets (auxChannel (0)), (std::vector<int>{0, 18000, 36000, 54000}));
    EXPECT_EQ (renderer.onsets (auxChannel (1)), (std::vector<int>{0, 24000, 48000}));
}

// A stopped host still has a position. The step display must follow it, but no step may trigger a
// voice, even with all sixteen mask bits set.
TEST (KEPDrumAudioProcessor, StoppedTransportFiresNothingWhileStepsFollow)
{
    KEPDrumAudioProcessor processor;
    setTrack (processor, 0, 0, 0xffff, 7, 16);
    ScriptedPlayHead head (120.0, 2.6, false); // step 11 of x4
    BlockRenderer renderer (processor, head, 48000.0, 480);
    renderer.render (480);

    EXPECT_TRUE (isSilent (renderer.channel (0)));
    // 2.6 quarter notes are 10.4 steps of x4, and the block's 480 samples add just 0.08 of a step,
    // so the index counted from 0 is 10.
    EXPECT_EQ (processor.publishedSteps[0].load(), 10);
    EXPECT_EQ (processor.trackPlayers[0].currentStep.load(), 10);
}

// MIDI channel n plays voice n for channels 1 to 6, and the note number sets the voice's tuning.
// Each case checks which auxiliary buses sound and what tuning is left behind.
TEST (KEPDrumAudioProcessor, MidiNotesHitVoicesOneToSix)
{
    struct Case
    {
        const char* what;
        juce::MidiMessage message;
        int hitVoice; // 0-based, -1 for none
        // Expected tuning of the voice on the message's channel. After a note-off it is -1.0, and
        // a note-on with velocity 0 counts as a note-off. For channel 7 the value is not read.
        double tuning;
    };

    const Case cases[] = {
        {"channel 1", juce::MidiMessage::noteOn (1, 81, static_cast<juce::uint8> (100)), 0, 880.0},
        {"channel 3, velocity 1", juce::MidiMessage::noteOn (3, 69, static_cast<juce::uint8> (1)), 2, 440.0},
        {"channel 6", juce::MidiMessage::noteOn (6, 57, static_cast<juce::uint8> (127)), 5, 220.0},
        {"channel 7", juce::MidiMessage::noteOn (7, 69, static_cast<juce::uint8> (100)), -1, -1.0},
        {"velocity 0", juce::MidiMessage::noteOn (3, 69, static_cast<juce::uint8> (0)), -1, -1.0},
        {"note-off", juce::MidiMessage::noteOff (2, 69), -1, -1.0},
        {"controller", juce::MidiMessage::controllerEvent (1, 7, 100), -1, 440.0},
    };

    for (const auto& c : cases)
    {
        KEPDrumAudioProcessor processor (KEPDrumAudioProcessor::StartState::layoutDefaults);
        ScriptedPlayHead head;
        BlockRenderer renderer (processor, head, 48000.0, 480);

        // A known starting tuning shows what a message does to it: a note-off must replace the
        // 440, and a controller must leave it alone.
        for (auto& voice : processor.voices)
            voice.setTuningFrequency (440.0);

        renderer.render (480, midiOf ({c.message}));

        for (int v = 0; v < 6; ++v)
        {
            const bool sounds = !isSilent (renderer.channel (auxChannel (v)));
            EXPECT_EQ (sounds, v == c.hitVoice) << c.what << ", voice " << v + 1;
        }

        // Without a hit, the voice to inspect comes from the channel: the note-off on channel 2
        // gives voice index 1.
        const int tunedVoice = c.hitVoice >= 0 ? c.hitVoice : juce::jmax (0, c.message.getChannel() - 1);

        // Channel 7 would give index 6, one past the last voice, so it is left out of the tuning
        // check.
        if (c.message.getChannel() <= 6)
        {
            EXPECT_NEAR (processor.voices[static_cast<size_t> (tunedVoice)].getTuningFrequency(), c.tuning,
                         1.0e-9)
                << c.what;
        }
    }

    // Velocity is not used: 1 and 127 give the same hit.
    std::vector<float> outputs[2];
    // Counts the two velocity runs, each on a new processor, so that no tail or phase from the
    // first can reach the second.
    int i = 0;

    for (const juce::uint8 velocity : {static_cast<juce::uint8> (1), static_cast<juce::uint8> (127)})
    {
        KEPDrumAudioProcessor processor (KEPDrumAudioProcessor::StartState::layoutDefaults);
        ScriptedPlayHead head;
        BlockRenderer renderer (processor, head, 48000.0, 480);
        renderer.render (480, midiOf ({juce::MidiMessage::noteOn (3, 60, velocity)}));
        outputs[i++] = renderer.channel (auxChannel (2));
    }

    EXPECT_EQ (outputs[0], outputs[1]);
}

// Both notes go to the same voice at the same sample, so the later one must replace the earlier
// one completely. The output has to equal that of a run with the second note alone.
TEST (KEPDrumAudioProcessor, TwoNotesInOneBlockSoundAsTheSecond)
{
    std::vector<float> outputs[2];
    double tunings[2] = {};

    for (int run = 0; run < 2; ++run)
    {
        KEPDrumAudioProcessor processor;
        ScriptedPlayHead head;
        BlockRenderer renderer (processor, head, 48000.0, 480);
        auto midi =
            run == 0
                ? midiOf ({juce::MidiMessage::noteOn (2, 40, 1.0f), juce::MidiMessage::noteOn (2, 64, 1.0f)})
                : midiOf ({juce::MidiMessage::noteOn (2, 64, 1.0f)});
        renderer.render (960, midi);
        outputs[run] = renderer.channel (auxChannel (1));
        tunings[run] = processor.voices[1].getTuningFrequency();
    }

    EXPECT_EQ (outputs[0], outputs[1]);
    // Note 64 is five semitones below 69, so the tuning is 440 * 2^(-5/12), about 329.6 Hz.
    EXPECT_DOUBLE_EQ (tunings[0], 440.0 * std::pow (2.0, (64 - 69) / 12.0));
}

// Solo, the on switch and pan act on the main mix. The auxiliary buses carry each voice
// regardless, so a host can mix them separately.
TEST (KEPDrumAudioProcessor, SoloAndMuteShapeOnlyTheMainMix)
{
    const auto hitAll =
        midiOf ({juce::MidiMessage::noteOn (1, 60, 1.0f), juce::MidiMessage::noteOn (2, 60, 1.0f)});

    {
        KEPDrumAudioProcessor processor (KEPDrumAudioProcessor::StartState::layoutDefaults);
        // Voice 2 is soloed and switched off at once, which shows that solo outranks the switch.
        // Pan 0 is hard left, so the right main channel has to stay silent.
        setPlain (processor, "VOICE2 SOLO", 1.0f);
        setPlain (processor, "VOICE2 TOGGLE", 0.0f);
        setPlain (processor, "VOICE2 PAN", 0.0f);
        ScriptedPlayHead head;
        BlockRenderer renderer (processor, head, 48000.0, 480);
        renderer.render (4800, hitAll);

        const auto& left = renderer.channel (0);
        const auto& right = renderer.channel (1);
        const auto& aux2 = renderer.channel (auxChannel (1));
        EXPECT_FALSE (isSilent (aux2));
        EXPECT_FALSE (isSilent (renderer.channel (auxChannel (0))))
            << "solo leaves the auxiliary buses alone";
        EXPECT_TRUE (isSilent (right)) << "voice 2 is panned hard left and voice 1 is not soloed";
        // With voice 1 left out by the solo, the left channel holds voice 2 alone. Exact equality
        // with its bus means that hard left applies a gain of one.
        EXPECT_EQ (left, aux2) << "unattenuated by its off switch";
    }

    {
        KEPDrumAudioProcessor processor (KEPDrumAudioProcessor::StartState::layoutDefaults);
        setPlain (processor, "VOICE1 TOGGLE", 0.0f);
        ScriptedPlayHead head;
        BlockRenderer renderer (processor, head, 48000.0, 480);
        renderer.render (4800); // the gain glides down
        // The output builds up over several render calls. Clearing it leaves just the part after
        // the glide, where the muted voice must be fully silent in the main mix.
        renderer.output.clear();
        renderer.render (4800, midiOf ({juce::MidiMessage::noteOn (1, 60, 1.0f)}));

        EXPECT_FALSE (isSilent (renderer.channel (auxChannel (0))));
        EXPECT_TRUE (isSilent (renderer.channel (0))) << "muted in the main mix";
    }
}

// The bus layout may lack some auxiliary buses or have narrower ones. The writer then has to find
// each channel from the actual layout and leave out the voices whose bus is gone.
TEST (KEPDrumAudioProcessor, OnlyExistingBusesAreWritten)
{
    WrapperTypeScope standalone (juce::AudioProcessor::wrapperType_Standalone); // accepts any layout
    KEPDrumAudioProcessor processor;
    auto layout = processor.getBusesLayout();

    for (int bus = 4; bus < 7; ++bus)
        layout.outputBuses.getReference (bus) = juce::AudioChannelSet::disabled();

    layout.outputBuses.getReference (2) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (processor.setBusesLayout (layout));
    // Two channels for main, two for aux 1, one for the mono aux 2 and two for aux 3 make 7. Aux 3
    // therefore starts at channel 5 and not at 6, which is why auxChannel is not used here.
    ASSERT_EQ (processor.getTotalNumOutputChannels(), 7);

    ScriptedPlayHead head;
    // Stopped, so that no sequencer step can sound and any signal must come from the notes.
    head.info.setIsPlaying (false);
    BlockRenderer renderer (processor, head, 48000.0, 480);
    juce::MidiBuffer midi;

    // All six voices are hit, including the three whose buses are disabled. Those still belong in
    // the main mix but have no channels of their own to write to.
    for (int channel = 1; channel <= 6; ++channel)
        midi.addEvent (juce::MidiMessage::noteOn (channel, 60, 1.0f), 0);

    renderer.render (960, midi);

    EXPECT_FALSE (isSilent (renderer.channel (2))) << "aux 1";
    EXPECT_FALSE (isSilent (renderer.channel (4))) << "aux 2, mono: its one channel";
    EXPECT_FALSE (isSilent (renderer.channel (5))) << "aux 3";
    EXPECT_FALSE (isSilent (renderer.channel (0))) << "main";
}

// A host may send more samples than it announced. The result must match, sample for sample, that
// of a processor prepared for the larger size.
TEST (KEPDrumAudioProcessor, OverlongBlocksRenderAsIfTheyFit)
{
    std::vector<float> outputs[2];

    for (int run = 0; run < 2; ++run)
    {
        KEPDrumAudioProcessor processor;
        useShortReleases (processor);
        setTrack (processor, 0, 0, 0xffff, 10, 16);
        ScriptedPlayHead head (133.0, 0.3);
        // The runs differ just in the announced block size, 64 or 4096. A block of 3000 is 46 full
        // pieces of 64 and one of 56, so the first run also covers an uneven rest.
        BlockRenderer renderer (processor, head, 48000.0, run == 0 ? 64 : 4096, true);
        juce::MidiBuffer none;
        renderer.renderBlock (3000, none); // beyond the 64 samples that the first run promised
        outputs[run] = renderer.channel (0);
    }

    // Guards the comparison below, as two silent outputs would also be equal.
    EXPECT_FALSE (isSilent (outputs[0]));
    EXPECT_EQ (outputs[0], outputs[1]);
}

// The last argument keeps the renderer from preparing the processor. Neither the note nor the
// running transport may then produce sound on any of the 14 channels, which are seven stereo
// buses.
TEST (KEPDrumAudioProcessor, BlocksBeforePrepareAreSilent)
{
    KEPDrumAudioProcessor processor;
    ScriptedPlayHead head;
    BlockRenderer renderer (processor, head, 48000.0, 512, false);
    renderer.render (1024, midiOf ({juce::MidiMessage::noteOn (1, 60, 1.0f)}));

    for (int ch = 0; ch < 14; ++ch)
        EXPECT_TRUE (isSilent (renderer.channel (ch))) << ch;
}

// During a count-in the position is below zero, so there is no step to play. The voices must still
// render, or a note would hang on one repeated sample.
TEST (KEPDrumAudioProcessor, CountInKeepsTheVoiceSounding)
{
    KEPDrumAudioProcessor processor;
    // 4800 samples are 0.2 quarter notes, so the position runs from -2.0 to -1.8 and stays
    // negative throughout. The published step is therefore -1 at the end.
    ScriptedPlayHead head (120.0, -2.0);
    BlockRenderer renderer (processor, head, 48000.0, 480);
    renderer.render (4800, midiOf ({juce::MidiMessage::noteOn (1, 60, 1.0f)}));

    const auto& aux = renderer.channel (auxChannel (0));
    EXPECT_NE (aux[100], aux[101]) << "no frozen sample";
    EXPECT_NE (aux[4000], aux[100]);
    EXPECT_EQ (processor.publishedSteps[0].load(), -1);
}

// A host may report a tempo or position that no step can be worked out from. The sequencer must
// then keep the step it had and never publish one outside 0 to 15.
TEST (KEPDrumAudioProcessor, UnusablePositionsKeepTheLastPositions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = HUGE_VAL;
    const std::pair<double, double> positions[] = {{nan, 1.0},   {inf, 1.0},   {0.0, 1.0},      {-120.0, 1.0},
                                                   {120.0, nan}, {120.0, inf}, {120.0, 1.0e300}};

    for (const auto& [bpm, ppq] : positions)
    {
        KEPDrumAudioProcessor processor;
        setTrack (processor, 0, 0, 0xffff, 10, 16);
        ScriptedPlayHead head (120.0, 0.5, false);
        BlockRenderer renderer (processor, head, 48000.0, 480);
        renderer.render (480);
        const int step = processor.publishedSteps[0].load();
        // Speed 10 is x12, and 0.52 * 12 = 6.24 gives index 6, the seventh step.
        EXPECT_EQ (step, 6) << "the block ends 0.52 quarter notes in: step 7 of x12";

        head.info.setBpm (bpm);
        head.info.setPpqPosition (ppq);
        renderer.render (480);
        const int after = processor.publishedSteps[0].load();
        EXPECT_GE (after, 0);
        EXPECT_LE (after, 15);

        // The position 1.0e300 is left out because it is finite and its tempo valid. It may give a
        // new step, so the range check above is all that can be asked of it.
        if (!std::isfinite (bpm) || bpm <= 0.0 || !std::isfinite (ppq))
        {
            EXPECT_EQ (after, step) << bpm << " " << ppq;
        }
    }

    KEPDrumAudioProcessor processor;
    ScriptedPlayHead head;
    // The play head gives no position at all here, which differs from giving one with bad numbers.
    head.answers = false;
    BlockRenderer renderer (processor, head, 48000.0, 480);
    renderer.render (960, midiOf ({juce::MidiMessage::noteOn (1, 60, 1.0f)}));
    EXPECT_FALSE (isSilent (renderer.channel (auxChannel (0)))) << "no position: MIDI hits still sound";
}

// A host that plays but gives no tempo, or no quarter-note position, leaves the positions of an
// earlier block in place: replaying them would fire its trigger windows again in every block. The
// steps rest meanwhile, as they do without any position; the voices still render, so a MIDI note
// sounds, and the current step stays. Blocks of 3000 samples (an x8 step) keep the hits apart, so
// that each one's onset shows.
TEST (KEPDrumAudioProcessor, StepsRestWhileThePositionIsNotTheBlocksOwn)
{
    // What the play head leaves out. With answers false there is no position object, so the other
    // two flags make no difference in that case.
    struct Case
    {
        const char* what;
        bool answers, givesTempo, givesPosition;
    };

    constexpr int blockSize = 3000;

    for (const auto& c :
         {Case{"no tempo", true, false, true}, Case{"no quarter-note position", true, true, false},
          Case{"no position at all", false, true, true}})
    {
        KEPDrumAudioProcessor processor (KEPDrumAudioProcessor::StartState::layoutDefaults);
        useShortReleases (processor);
        setTrack (processor, 0, 0, 0xffff, 7, 16);
        ScriptedPlayHead head;
        BlockRenderer renderer (processor, head, 48000.0, blockSize);
        // One good block first, so that the processor has an earlier position that it could
        // wrongly replay. It gives the onset at sample 0.
        renderer.render (blockSize);

        head.answers = c.answers;
        head.givesTempo = c.givesTempo;
        head.givesPosition = c.givesPosition;
        renderer.render (100 * blockSize);
        // The note falls at the start of this run, after 1 + 100 blocks, and so sounds at sample
        // 101 * 3000 = 303000. Any other onset up to here would be a replayed step.
        renderer.render (100 * blockSize, midiOf ({juce::MidiMessage::noteOn (1, 60, 1.0f)}));
        EXPECT_EQ (processor.publishedSteps[0].load(), 0) << c.what;

        // The host's position went on meanwhile: 201 blocks end at 25.125 quarter notes, and the next
        // x4 step starts at 25.25, sample 606000.
        head.answers = true;
        head.givesTempo = true;
        head.givesPosition = true;
        // Renders up to sample 630000, which is 26.25 quarter notes. The steps at 606000, 612000,
        // 618000 and 624000 lie inside, and the one at 630000 just outside.
        renderer.render (630000 - 201 * blockSize);

        EXPECT_EQ (renderer.onsets (auxChannel (0)),
                   (std::vector<int>{0, 101 * blockSize, 606000, 612000, 618000, 624000}))
            << c.what;
        // The last step began at 26 quarter notes, which is step 104 of x4, and 104 % 16 = 8
        // within a pattern of sixteen.
        EXPECT_EQ (processor.publishedSteps[0].load(), 104 % 16) << c.what << ": 26 quarter notes in";
    }
}

// A block of no samples still has work to do: it must take up a newly selected pattern and publish
// the current steps, though there is no audio to write.
TEST (KEPDrumAudioProcessor, EmptyBlockFollowsThePatternAndPublishes)
{
    KEPDrumAudioProcessor processor;
    ScriptedPlayHead head (120.0, 0.75, false);
    BlockRenderer renderer (processor, head, 48000.0, 480);
    renderer.render (480);
    setPlain (processor, "PATTERN", 6.0f);
    juce::MidiBuffer midi;
    renderer.renderBlock (0, midi);

    EXPECT_EQ (processor.currentPatternIndex.load(), 6);
    EXPECT_EQ (processor.publishedSteps[0].load(), 3);
}

//==============================================================================
// Standalone transport

TEST (KEPDrumAudioProcessor, StandaloneTransportFollowsRequestsAndLocalTempo)
{
    // Set before the processor is made, because localBpmValue exists just for a processor made
    // under the standalone wrapper. A plug-in has null there.
    WrapperTypeScope standalone (juce::AudioProcessor::wrapperType_Standalone);
    KEPDrumAudioProcessor processor;
    ASSERT_NE (processor.localBpmValue, nullptr);
    ScriptedPlayHead hostHead (90.0, 50.0); // ignored under the standalone wrapper
    BlockRenderer renderer (processor, hostHead, 48000.0, 480);
    auto& local = processor.localPlayHead;

    // With no request made, a block must not move the local position, although the host's play
    // head stands at 50 quarter notes.
    renderer.render (480);
    EXPECT_FALSE (local.isPlaying());
    EXPECT_EQ (*local.position.getPpqPosition(), 0.0);

    // A request is a flag that the next block reads and clears, so it acts once. At 120 bpm a
    // block of 480 samples is 480 / 24000 = 0.02 quarter notes.
    processor.playRequested = true;
    renderer.render (480);
    EXPECT_TRUE (local.isPlaying());
    EXPECT_FALSE (processor.playRequested.load());
    EXPECT_DOUBLE_EQ (*local.position.getPpqPosition(), 0.02);
    EXPECT_EQ (processor.publishedSteps[0].load(), 0) << "play starts at the first step";

    // The same request toggles: while playing it pauses. The position stays at 0.02, unlike after
    // a stop request, which rewinds.
    processor.playRequested = true;
    renderer.render (480);
    EXPECT_FALSE (local.isPlaying());
    EXPECT_DOUBLE_EQ (*local.position.getPpqPosition(), 0.02) << "stopping keeps the position";

    processor.playRequested = true;
    renderer.render (480);
    EXPECT_DOUBLE_EQ (*local.position.getPpqPosition(), 0.04) << "and play continues from there";

    // The local position is worked out from the samples played so far and the current tempo. Three
    // playing blocks are 1440 samples, or 0.03 quarter notes at 60 bpm, so the value drops below
    // the 0.04 reached before.
    setPlain (processor, "LOCAL BPM", 60.0f);
    renderer.render (480);
    EXPECT_DOUBLE_EQ (*local.position.getPpqPosition(), 1440.0 / 48000.0)
        << "a new tempo moves the whole position";

    // Alone, the play request would pause and keep the position. With a stop request in the same
    // block the transport must also be rewound to zero.
    processor.playRequested = true;
    processor.stopRequested = true;
    renderer.render (480);
    EXPECT_FALSE (local.isPlaying()) << "both requests end stopped";
    EXPECT_EQ (*local.position.getTimeInSamples(), 0);
    EXPECT_EQ (*local.position.getPpqPosition(), 0.0);
}

// MIDI start, stop and tempo drive the standalone transport. Unlike the play request, a MIDI start
// does not toggle, so a repeated one must not pause.
TEST (KEPDrumAudioProcessor, StandaloneMidiStartStopAndTempo)
{
    WrapperTypeScope standalone (juce::AudioProcessor::wrapperType_Standalone);
    KEPDrumAudioProcessor processor;
    ScriptedPlayHead hostHead;
    BlockRenderer renderer (processor, hostHead, 48000.0, 480);
    auto& local = processor.localPlayHead;

    renderer.render (480, midiOf ({juce::MidiMessage::midiStart()}));
    EXPECT_TRUE (local.isPlaying());
    renderer.render (480, midiOf ({juce::MidiMessage::midiStart()}));
    EXPECT_TRUE (local.isPlaying()) << "start while playing changes nothing";
    // Two blocks of 480 samples: the second start neither paused nor rewound the transport.
    EXPECT_EQ (*local.position.getTimeInSamples(), 960);

    // The meta tempo holds for its block only; zero microseconds is no tempo at all.
    renderer.render (480, midiOf ({juce::MidiMessage::tempoMetaEvent (250000)}));
    // 250000 microseconds to a quarter note make four a second, or 240 bpm. After three blocks the
    // position is 1440 * 240 / (60 * 48000) = 0.12 quarter notes.
    EXPECT_DOUBLE_EQ (*local.position.getBpm(), 240.0);
    EXPECT_DOUBLE_EQ (*local.position.getPpqPosition(), 1440.0 * 240.0 / (60.0 * 48000.0));
    renderer.render (480, midiOf ({juce::MidiMessage::tempoMetaEvent (0)}));
    // The tempo is back at the local 120 because the earlier message held for one block. Dividing
    // by zero microseconds would have made it infinite.
    EXPECT_DOUBLE_EQ (*local.position.getBpm(), 120.0);
    EXPECT_TRUE (std::isfinite (*local.position.getPpqPosition()));

    renderer.render (480, midiOf ({juce::MidiMessage::midiStop()}));
    EXPECT_FALSE (local.isPlaying());
    EXPECT_EQ (*local.position.getPpqPosition(), 0.0);
    renderer.render (480, midiOf ({juce::MidiMessage::midiStop()}));
    EXPECT_EQ (*local.position.getTimeInSamples(), 0) << "stop while stopped rewinds";

    // Notes are tuned in equal temperament from the note number.
    renderer.render (480, midiOf ({juce::MidiMessage::noteOn (4, 69, 1.0f)}));
    // Note 69 is the reference of 440 Hz. Note 0 is 69 semitones lower, 440 * 2^(-69/12) or about
    // 8.1758 Hz, so the two cover the reference and the bottom of the range.
    EXPECT_NEAR (processor.voices[3].getTuningFrequency(), 440.0, 1.0e-3);
    renderer.render (480, midiOf ({juce::MidiMessage::noteOn (4, 0, 1.0f)}));
    EXPECT_NEAR (processor.voices[3].getTuningFrequency(), 8.1758, 1.0e-5);
}

// Inside a host the transport belongs to the host. The request flag must stay set, which proves
// that the block did not even read it, and MIDI start must not move the local play head.
TEST (KEPDrumAudioProcessor, PluginIgnoresTransportRequestsAndMidiTransport)
{
    KEPDrumAudioProcessor processor;
    ScriptedPlayHead head;
    BlockRenderer renderer (processor, head, 48000.0, 480);
    EXPECT_EQ (processor.localBpmValue, nullptr);

    processor.playRequested = true;
    renderer.render (480, midiOf ({juce::MidiMessage::midiStart()}));

    EXPECT_TRUE (processor.playRequested.load()) << "unread outside the standalone wrapper";
    EXPECT_FALSE (processor.localPlayHead.isPlaying());
}

//==============================================================================
// Factory programs

namespace
{
// The program table: every "preset" + name + "_bin" resource, "_" shown as " ".
const char* const factoryProgramNames[] = {
    "1 Taiko",    "Acid",        "Antimatter",     "Blank Slate",     "Buzz Cut",
    "Chance",     "Chiptune",    "Divisions",      "FMHouse",         "Heist",
    "House",      "IDMHop",      "Loopy",          "VA808",           "QD Click Clack",
    "QD Plastik", "QD Poison",   "QD Tribal Ping", "QD Turbo Nutter", "Marching Robots",
    "Plinky",     "Poly Ascend", "Punchy",         "Teikoku",         "Trance lead",
    "Tuned",      "Vroom Vroom"};

} // namespace

// The index of a program is what hosts and saved states refer to, so the order is checked along
// with the names.
TEST (KEPDrumAudioProcessor, ListsTheTwentySevenFactoryProgramsInTableOrder)
{
    KEPDrumAudioProcessor processor;

    ASSERT_EQ (processor.getNumPrograms(), 27);
    ASSERT_EQ (processor.numFactoryPrograms, 27);

    for (int i = 0; i < 27; ++i)
        EXPECT_EQ (processor.getProgramName (i), factoryProgramNames[i]) << "program " << i;

    // The processor keeps the raw name with its underscore, while getProgramName shows a space.
    EXPECT_EQ (processor.factoryProgramNames[3], "Blank_Slate");
}

// One processor goes through all the programs, so each has to replace fully what the one before it
// left, including the root type.
TEST (KEPDrumAudioProcessor, EveryProgramLoadsAStateThatKeepsItsRootType)
{
    KEPDrumAudioProcessor processor;

    for (int i = 0; i < 27; ++i)
    {
        // Both values are set by hand before each program. A program that failed to load would
        // leave the flag false, whatever the ones before it had done.
        processor.stateRestored = false;
        processor.currentPatternIndex = 4;
        processor.setCurrentProgram (i);

        EXPECT_EQ (processor.getCurrentProgram(), i);
        EXPECT_TRUE (processor.stateRestored.load()) << factoryProgramNames[i];
        // The load must leave the program's own selected pattern as the loaded one, at once and
        // without a block.
        EXPECT_EQ (processor.currentPatternIndex.load(), static_cast<int> (plainOf (processor, "PATTERN")))
            << factoryProgramNames[i];

        const auto state = treeOf (saved (processor));
        const bool vst3Root = i == 2 || i == 3 || i == 5; // Antimatter, Blank_Slate, Chance
        EXPECT_EQ (state.getType().toString(), vst3Root ? "VST3" : "Parameters") << factoryProgramNames[i];
        EXPECT_EQ (state.getProperty ("version").toString(), "1.3.1");
        EXPECT_EQ (state.getChildWithName ("miscData").getNumChildren(), 16);
    }
}

// The program loaded is the current one, so that a host shows its name and takes a choice of any
// other program, "1 Taiko" included, as a change.
TEST (KEPDrumAudioProcessor, StartsWithProgramThirteenAsTheCurrentProgram)
{
    // Compares a new processor with one that was told to load program 13. Parameters, holders and
    // root type must agree, but the loaded index differs: the new one still has -1, while
    // setCurrentProgram loads its pattern directly.
    KEPDrumAudioProcessor fresh;
    KEPDrumAudioProcessor chosen;
    chosen.setCurrentProgram (13);

    EXPECT_EQ (fresh.getCurrentProgram(), 13);
    EXPECT_EQ (fresh.currentPatternIndex.load(), -1) << "the first block loads the pattern";
    EXPECT_EQ (fresh.getProgramName (13), "VA808");
    EXPECT_TRUE (fresh.stateRestored.load());
    EXPECT_EQ (parameterValues (fresh), parameterValues (chosen));
    EXPECT_EQ (holderValues (fresh), holderValues (chosen));
    EXPECT_EQ (treeOf (saved (fresh)).getType(), treeOf (saved (chosen)).getType());
}

// A program's data is found by its name, so a renamed one finds nothing to load. Selecting it must
// still move the current index and must leave all the sound data alone.
TEST (KEPDrumAudioProcessor, RenamedProgramLoadsNothing)
{
    KEPDrumAudioProcessor processor;
    const auto before = saved (processor);

    processor.changeProgramName (5, "My Chance");
    EXPECT_EQ (processor.getProgramName (5), "My Chance");

    // Construction loads a program and leaves this flag set, so it is cleared to show that the
    // selection below restores nothing.
    processor.stateRestored = false;
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    EXPECT_FALSE (processor.stateRestored.load());

    // Nothing but the program that a save names.
    auto after = treeOf (saved (processor)), expected = treeOf (before);
    EXPECT_EQ (static_cast<int> (after.getProperty ("program")), 5);
    after.removeProperty ("program", nullptr);
    expected.removeProperty ("program", nullptr);
    EXPECT_TRUE (after.isEquivalentTo (expected));
}

// A state names the program it was made from, so that a host that selects that program again
// after restoring the state changes nothing; a program's own state, or an older one, names none.
TEST (KEPDrumAudioProcessor, RestoredStateMakesItsProgramTheCurrentOne)
{
    KEPDrumAudioProcessor source;
    source.setCurrentProgram (9);
    // An edit on top of the program. If the restore loaded program 9 again instead of the saved
    // state, this value would be lost.
    setPlain (source, "VOICE1 LEVEL", 0.42f);
    const auto edited = saved (source);
    EXPECT_EQ (static_cast<int> (treeOf (edited).getProperty ("program")), 9);

    KEPDrumAudioProcessor processor;
    restore (processor, edited);
    EXPECT_EQ (processor.getCurrentProgram(), 9);
    EXPECT_NEAR (plainOf (processor, "VOICE1 LEVEL"), 0.42f, 1.0e-6f);

    auto unnamed = treeOf (edited);
    // Without the property the restore has no program to take over, so the new processor keeps its
    // starting index of 13.
    unnamed.removeProperty ("program", nullptr);
    KEPDrumAudioProcessor older;
    restore (older, blobOf (unnamed));
    EXPECT_EQ (older.getCurrentProgram(), 13);

    // The index comes from the call itself. The state inside the program names no program and so
    // must not reset it to the 9 restored before.
    processor.setCurrentProgram (22);
    EXPECT_EQ (processor.getCurrentProgram(), 22) << "a program's own state names none";
}

//==============================================================================
// Clipboard

namespace
{
// The voice clipboard's rows, in the order that copies, pastes and clears go through them.
const char* const voiceClipboardRows[] = {"LEVEL", "PAN",      "FREQUENCY START", "FREQUENCY END", "RATIO",
                                          "WAVE",  "FEEDBACK", "RELEASE1",        "RELEASE2",      "SPEED",
                                          "ALGO"};

// The voice counts from 1 here, as in the IDs: 2 and "LEVEL" give "VOICE2 LEVEL". The copy, paste
// and clear calls count from 0, so the same voice is 1 there.
juce::String voiceRowId (int voice, const char* row)
{
    return "VOICE" + juce::String (voice) + " " + row;
}

std::vector<juce::String> voiceRowIds (int voice)
{
    std::vector<juce::String> ids;

    for (const auto* row : voiceClipboardRows)
        ids.push_back (voiceRowId (voice, row));

    return ids;
}

// The value between 0 and 1 as the host and the clipboard see it, in contrast to plainOf, which
// gives the value in the parameter's own units.
float normalisedOf (KEPDrumAudioProcessor& processor, const juce::String& id)
{
    return processor.getParameterState().getParameter (id)->getValue();
}

// Which parameters the host is told of, in order.
struct NotifiedParameters : juce::AudioProcessorListener
{
    // Registers itself here and leaves in the destructor, so it has to be destroyed before the
    // processor. Tests declare it after the processor, and after their setup, so that setup
    // changes are not recorded.
    explicit NotifiedParameters (KEPDrumAudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        processor.addListener (this);
    }

    ~NotifiedParameters() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        // The host is told an index, which is turned into an ID so that failures can be read. A
        // parameter that is not a ranged one has no such ID and is left out.
        if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]))
            ids.push_back (parameter->getParameterID());
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    KEPDrumAudioProcessor& processor;
    std::vector<juce::String> ids;
};

} // namespace

// A voice paste carries eleven sound parameters and tells the host of each one. The on switch and
// solo belong to the mix and must stay with the target voice.
TEST (KEPDrumAudioProcessor, CopiedVoiceTwoPastesIntoVoiceFive)
{
    KEPDrumAudioProcessor processor; // "VA808": voice 2 is the snare, voice 5 the tom
    // Both are set before the copy and checked at the end, so a paste that also touched them would
    // show.
    setPlain (processor, "VOICE5 TOGGLE", 0.0f);
    setPlain (processor, "VOICE5 SOLO", 1.0f);
    juce::ValueTree clipboard ("clipboard");

    processor.copyVoiceParameters (1, clipboard);

    ASSERT_EQ (clipboard.getNumProperties(), 11);

    for (int i = 0; i < 11; ++i)
    {
        // Rows are checked by position as well as by name, since pastes and clears report to the
        // host in this same order.
        EXPECT_EQ (clipboard.getPropertyName (i).toString(), voiceClipboardRows[i]);
        EXPECT_EQ (static_cast<double> (clipboard.getProperty (voiceClipboardRows[i])),
                   static_cast<double> (normalisedOf (processor, voiceRowId (2, voiceClipboardRows[i]))));
    }

    NotifiedParameters told (processor);
    processor.pasteVoiceParameters (4, clipboard);

    // Comparing the whole list checks three things at once: each row is told once, in order, and
    // no other parameter is told.
    EXPECT_EQ (told.ids, voiceRowIds (5));

    // The same values, up to the float round trip of the logarithmic ranges.
    for (const auto* row : voiceClipboardRows)
        EXPECT_NEAR (normalisedOf (processor, voiceRowId (5, row)),
                     normalisedOf (processor, voiceRowId (2, row)), 1.0e-6f)
            << row;

    EXPECT_EQ (plainOf (processor, "VOICE5 TOGGLE"), 0.0f);
    EXPECT_EQ (plainOf (processor, "VOICE5 SOLO"), 1.0f);
}

// Clearing goes back to the layout defaults and not to the values of the loaded program. It also
// tells the host of each row in the clipboard's order.
TEST (KEPDrumAudioProcessor, ClearedVoiceReturnsToTheLayoutDefaults)
{
    struct Expected
    {
        const char* row;
        float plain;
    };

    const Expected defaults[] = {{"LEVEL", 0.5f},           {"PAN", 0.5f},      {"FREQUENCY START", 150.0f},
                                 {"FREQUENCY END", 150.0f}, {"RATIO", 0.0f},    {"WAVE", 0.0f},
                                 {"FEEDBACK", 0.0f},        {"RELEASE1", 0.1f}, {"RELEASE2", 0.1f},
                                 {"SPEED", 0.0f},           {"ALGO", 0.0f}};
    KEPDrumAudioProcessor processor; // "VA808": voice 1 is the kick

    NotifiedParameters told (processor);
    processor.clearVoiceParameters (0);

    EXPECT_EQ (told.ids, voiceRowIds (1));

    // A tolerance is needed because the plain values pass through normalised floats, and 150 does
    // not come back exactly from a logarithmic range.
    for (const auto& expected : defaults)
        EXPECT_NEAR (plainOf (processor, voiceRowId (1, expected.row)), expected.plain, 1.0e-3f)
            << expected.row;
}

// A clipboard without values pastes normalised 0 throughout. That gives the lowest value of each
// range, such as 20 for the frequencies, where a clear would give 150.
TEST (KEPDrumAudioProcessor, PastesOfAbsentValuesGiveTheMinima)
{
    struct Expected
    {
        const char* row;
        float plain;
    };

    const Expected minima[] = {{"LEVEL", 0.0f},
                               {"PAN", 0.0f},
                               {"FREQUENCY START", 20.0f},
                               {"FREQUENCY END", 20.0f},
                               {"RATIO", 0.0f},
                               {"WAVE", 0.0f},
                               {"FEEDBACK", 0.0f},
                               {"RELEASE1", 0.010894869f},
                               {"RELEASE2", 0.010894869f},
                               {"SPEED", 0.0f},
                               {"ALGO", 0.0f}};
    KEPDrumAudioProcessor processor;
    juce::ValueTree empty ("clipboard");

    processor.pasteVoiceParameters (2, empty);
    // A default-made tree is invalid and not merely empty, as when nothing was ever copied. It
    // must give the same result as the empty clipboard above.
    juce::ValueTree neverCopied;
    processor.pasteVoiceParameters (3, neverCopied);

    for (int voice : {3, 4})
        for (const auto& expected : minima)
            EXPECT_NEAR (plainOf (processor, voiceRowId (voice, expected.row)), expected.plain, 1.0e-5f)
                << voice << " " << expected.row;

    // The same rule for a pattern: mask 0, and speed and length at their lowest value of 1.
    processor.pastePattern (3, empty);

    for (int t = 0; t < 6; ++t)
    {
        EXPECT_EQ (processor.getTrackMaskHolder (3, t)->get(), 0.0f);
        EXPECT_EQ (processor.getTrackSettingHolder (3, t, 0)->get(), 1.0f);
        EXPECT_EQ (processor.getTrackSettingHolder (3, t, 1)->get(), 1.0f);
    }

    // The plain checks above cover the track settings. This one covers all 1266 holders of the
    // pattern, steps included, as normalised values.
    const auto values = patternHolderValues (processor, 3);
    EXPECT_TRUE (std::all_of (values.begin(), values.end(), [] (float v) { return v == 0.0f; }));
}

// The live parameters may be ahead of the holders of the loaded pattern, so a copy has to store
// them first. A pattern that is not loaded is copied straight from its holders.
TEST (KEPDrumAudioProcessor, CopyOfTheLoadedPatternCarriesItsLiveTrackValues)
{
    KEPDrumAudioProcessor processor;
    ScriptedPlayHead head;
    BlockRenderer renderer (processor, head);
    renderer.render (512);
    ASSERT_EQ (processor.currentPatternIndex.load(), 0);

    setPlain (processor, "ACTIVE TRACK 1 MASK", 255.0f); // steps toggled in the editor
    setPlain (processor, "ACTIVE TRACK 1 LENGTH", 5.0f);
    const auto notLoaded = patternHolderValues (processor, 2);
    juce::ValueTree clipboard ("clipboard");
    juce::ValueTree other ("clipboard");

    processor.copyPattern (0, clipboard);
    processor.copyPattern (2, other);

    const auto track1 = clipboard.getChildWithName ("track1");
    // The clipboard holds normalised values: mask 255 of 65535, and length 5 as 4/15. The expected
    // numbers are divided as floats so that they match exactly.
    EXPECT_EQ (static_cast<double> (track1.getProperty ("mask1")), static_cast<double> (255.0f / 65535.0f));
    EXPECT_EQ (static_cast<double> (track1.getProperty ("tracklength")), static_cast<double> (4.0f / 15.0f));
    // The copy also changed the holders of pattern 0, so copying the loaded pattern is not a pure
    // read.
    EXPECT_EQ (processor.getTrackMaskHolder (0, 0)->get(), 255.0f);
    EXPECT_EQ (processor.getTrackSettingHolder (0, 0, 1)->get(), 5.0f);

    ASSERT_EQ (clipboard.getNumChildren(), 6);

    for (const auto& track : clipboard)
    {
        ASSERT_EQ (track.getNumChildren(), 16);
        EXPECT_EQ (track.getChild (15).getNumProperties(), 13);
    }

    // A pattern that is not loaded goes as its holders are.
    EXPECT_EQ (patternHolderValues (processor, 2), notLoaded);
    EXPECT_EQ (static_cast<double> (other.getChildWithName ("track6").getProperty ("mask6")),
               static_cast<double> (processor.getTrackMaskHolder (2, 5)->getValue()));
}

// pastePattern writes holders and nothing else: no notice to the host, no change of a live
// parameter, and the same result when it is repeated.
TEST (KEPDrumAudioProcessor, PatternPastesAreSilentAndRepeatable)
{
    KEPDrumAudioProcessor processor; // "VA808": pattern C carries the cowbell
    juce::ValueTree clipboard ("clipboard");
    processor.copyPattern (2, clipboard);
    const auto copied = patternHolderValues (processor, 2);
    const auto parameters = parameterValues (processor);
    // Set by hand, without a block, so that the paste target counts as the loaded pattern. Even
    // then the live parameters must stay as they are.
    processor.currentPatternIndex = 7;

    NotifiedParameters told (processor);
    processor.pastePattern (7, clipboard);
    const auto once = patternHolderValues (processor, 7);
    processor.pastePattern (7, clipboard);
    // Pastes pattern 2 onto itself, which must leave it exactly as it was copied.
    processor.pastePattern (2, clipboard);

    EXPECT_EQ (once, copied);
    EXPECT_EQ (patternHolderValues (processor, 7), once);
    EXPECT_EQ (patternHolderValues (processor, 2), copied);
    EXPECT_TRUE (told.ids.empty());
    EXPECT_EQ (parameterValues (processor), parameters);
    EXPECT_EQ (processor.currentPatternIndex.load(), 7);
}
