/*
 * Checks the resources built into the binary: the names and order of their table, the lookup by
 * name, and that the bytes decode into the drawings, image, typeface and preset states they stand
 * for. The tests fetch bytes by name through resource(), and streamTree() and drawable() turn them
 * into a state tree or a drawing. The order of expectedNames matters twice: the table must match
 * it entry by entry, and the stream test takes its first numStreams entries as the presets. The
 * stream test also makes a processor, whose parameters judge the stored values.
 */
#include "BinaryData.h"
#include "engine/ConstantTables.h"
#include "engine/KEPDrumAudioProcessor.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>

namespace
{
// The table as hosts and the look-and-feels rely on it, written out in its order.
const std::array<const char*, 50> expectedNames{"XXpresetElectro_bin",
                                                "XXpresetPoly_Rhythm_bin",
                                                "preset1_Taiko_bin",
                                                "presetAcid_bin",
                                                "presetAntimatter_bin",
                                                "presetBlank_Slate_bin",
                                                "presetBuzz_Cut_bin",
                                                "presetChance_bin",
                                                "presetChiptune_bin",
                                                "presetDivisions_bin",
                                                "presetFMHouse_bin",
                                                "presetHeist_bin",
                                                "presetHouse_bin",
                                                "presetIDMHop_bin",
                                                "presetLoopy_bin",
                                                "presetVA808_bin",
                                                "presetQD_Click_Clack_bin",
                                                "presetQD_Plastik_bin",
                                                "presetQD_Poison_bin",
                                                "presetQD_Tribal_Ping_bin",
                                                "presetQD_Turbo_Nutter_bin",
                                                "presetMarching_Robots_bin",
                                                "presetPlinky_bin",
                                                "presetPoly_Ascend_bin",
                                                "presetPunchy_bin",
                                                "presetTeikoku_bin",
                                                "presetTrance_lead_bin",
                                                "presetTuned_bin",
                                                "presetVroom_Vroom_bin",
                                                "xpresetElavate_bin",
                                                "xpresetLocust_bin",
                                                "arrowDown_svg",
                                                "arrowUp_svg",
                                                "checkMark_svg",
                                                "cross_svg",
                                                "folderOpen_svg",
                                                "frost_svg",
                                                "minus_svg",
                                                "pencil_svg",
                                                "plus_svg",
                                                "redo_svg",
                                                "rubbishBin_svg",
                                                "starHollow_svg",
                                                "topography_svg",
                                                "undo_svg",
                                                "texture_png",
                                                "castle_svg",
                                                "dual_kep_logo_svg",
                                                "kep_oval_svg",
                                                "typeface_ttf"};

// The presets are entries 0 to 30 of expectedNames, ending with "xpresetLocust_bin"; entry 31,
// "arrowDown_svg", is the first that is no stream. A preset added to the table has to go before
// that entry and raise this count, or the stream test passes it by.
constexpr int numStreams = 31;

// Copies the bytes into a block of its own. A name that is not found gives an empty block, so the
// decoders get no bytes and the caller's check for an invalid tree or a null drawing reports the
// miss.
juce::MemoryBlock resource (const char* name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    return data == nullptr ? juce::MemoryBlock{} : juce::MemoryBlock (data, (size_t)size);
}

// The block lives only until the return, which is enough because the tree is built by reading the
// values out of it and keeps no pointer to the bytes.
juce::ValueTree streamTree (const char* name)
{
    const auto bytes = resource (name);
    return juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
}

std::unique_ptr<juce::Drawable> drawable (const char* name)
{
    const auto bytes = resource (name);
    return juce::Drawable::createFromImageData (bytes.getData(), bytes.getSize());
}

// These three streams have a root of type "VST3", the other 28 one of type "Parameters". Code that
// accepts only one of the two types would turn away a part of the presets.
bool isVst3Rooted (const juce::String& name)
{
    return name == "presetAntimatter_bin" || name == "presetBlank_Slate_bin" || name == "presetChance_bin";
}
} // namespace

TEST (BinaryData, NamesAreTheFiftyResourcesInTableOrder)
{
    // This has to stop the test when it fails, because the loop reads 50 entries of the list and
    // would run past the end of a shorter one.
    ASSERT_EQ (BinaryData::namedResourceListSize, 50);

    for (int i = 0; i < 50; ++i)
        EXPECT_STREQ (BinaryData::namedResourceList[i], expectedNames[(size_t)i]) << "entry " << i;
}

TEST (BinaryData, EveryNameFindsItsOwnBytes)
{
    for (const auto* name : expectedNames)
    {
        int size = 0;
        EXPECT_NE (BinaryData::getNamedResource (name, size), nullptr) << name;
        EXPECT_GT (size, 0) << name;
    }

    // The loop would also pass if a name led to the bytes of another resource, so one preset and
    // one drawing are compared with their own arrays and sizes.
    int size = 0;
    EXPECT_EQ (BinaryData::getNamedResource ("presetAcid_bin", size), BinaryData::presetAcid_bin);
    EXPECT_EQ (size, BinaryData::presetAcid_binSize);
    EXPECT_EQ (BinaryData::getNamedResource ("kep_oval_svg", size), BinaryData::kep_oval_svg);
    EXPECT_EQ (size, BinaryData::kep_oval_svgSize);
}

TEST (BinaryData, LookupMissesGiveNothing)
{
    // Near misses: the wrong case, a name without its suffix, a file name with a dot where the
    // table has an underscore, and a null pointer. The lookup has to accept null without reading
    // from it.
    const char* misses[] = {"presetacid_bin", "PRESETACID_BIN", "presetAcid", "", "typeface.ttf", nullptr};

    for (const auto* name : misses)
    {
        // Starts at a value other than 0, so that the 0 expected afterwards shows that the lookup
        // wrote the size on a miss and did not just leave it alone.
        int size = 123;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr) << (name == nullptr ? "null" : name);
        EXPECT_EQ (size, 0);
    }
}

// Both pairs of letters come to 2114 (31 * 65 + 99 and 31 * 66 + 68), and the text before and
// after them is the same, so the whole hashes are equal. The lookup returns the resource without
// comparing the text, which means that two resources whose names share a hash could not be told
// apart by it.
TEST (BinaryData, LookupComparesOnlyTheHash)
{
    // 31 * 'A' + 'c' == 31 * 'B' + 'D': the same 31-based hash as "presetAcid_bin".
    int size = 0;
    EXPECT_EQ (BinaryData::getNamedResource ("presetBDid_bin", size), BinaryData::presetAcid_bin);
    EXPECT_EQ (size, BinaryData::presetAcid_binSize);
}

// An icon's view box becomes the content area of the parsed drawing, so a file saved with another
// view box shows up here as a different rectangle, before it is drawn at the wrong scale or place.
TEST (BinaryData, IconsAreBlackDrawingsWithTheirViewBoxes)
{
    struct Icon
    {
        const char* name;
        float width, height;
    };

    const Icon icons[] = {{"arrowDown_svg", 32, 32}, {"arrowUp_svg", 32, 32},    {"checkMark_svg", 32, 32},
                          {"cross_svg", 32, 32},     {"minus_svg", 32, 32},      {"plus_svg", 32, 32},
                          {"pencil_svg", 24, 24},    {"folderOpen_svg", 32, 32}, {"frost_svg", 32, 32},
                          {"redo_svg", 32, 32},      {"undo_svg", 32, 32},       {"rubbishBin_svg", 32, 32},
                          {"starHollow_svg", 32, 32}};

    for (const auto& icon : icons)
    {
        auto parsed = drawable (icon.name);
        // The cast of a null pointer is null as well, so the assertion below catches both a file
        // that does not parse and one that parses into another kind of drawing.
        auto* composite = dynamic_cast<juce::DrawableComposite*> (parsed.get());
        ASSERT_NE (composite, nullptr) << icon.name;
        EXPECT_EQ (composite->getContentArea(), juce::Rectangle<float> (0, 0, icon.width, icon.height))
            << icon.name;
        // An empty outline would mean that the file parses and has the right area but holds no
        // shape to draw.
        EXPECT_FALSE (composite->getOutlineAsPath().isEmpty()) << icon.name;
    }
}

// Recolouring by replaceColour(), as in the logo test below, swaps one exact colour. A shape in a
// second colour, even a very dark grey, would keep it, so the files are searched as text for
// anything but black.
TEST (BinaryData, EveryDrawingIsSingleColourBlack)
{
    for (const auto* name : expectedNames)
    {
        if (!juce::String (name).endsWith ("_svg"))
            continue;

        const auto text = resource (name).toString();
        EXPECT_TRUE (text.contains ("#000000")) << name;

        // Visits each '#' in turn until indexOfChar() gives -1. The seven characters from there
        // are the sign and six digits, so a short "#000" fails too: the characters after it become
        // part of the comparison. A reference to an element by "#name" fails in the same way.
        for (int at = text.indexOfChar ('#'); at >= 0; at = text.indexOfChar (at + 1, '#'))
            EXPECT_EQ (text.substring (at, at + 7), "#000000") << name;

        EXPECT_NE (drawable (name), nullptr) << name;
    }
}

TEST (BinaryData, LogoIsWiderThanTallAndTakesTheEditorsColour)
{
    auto logo = drawable ("kep_oval_svg");
    ASSERT_NE (logo, nullptr);
    const auto bounds = logo->getDrawableBounds();
    EXPECT_GT (bounds.getWidth(), bounds.getHeight());

    // Only fills that are exactly black change, which is why the logo must hold no other colour.
    logo->replaceColour (juce::Colours::black, juce::Colour (0xfff6f6f6));
    // The last argument clears the image to transparent, so any alpha found later comes from the
    // logo.
    juce::Image image (juce::Image::ARGB, 120, 70, true);
    {
        juce::Graphics g (image);
        logo->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }

    int painted = 0;

    // Only fully opaque pixels are compared. Those on the edges of a shape are blended with the
    // transparent background, and their stored colour may be rounded away from the exact value.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() == 0xff)
            {
                ++painted;
                EXPECT_EQ (image.getPixelAt (x, y).getARGB(), 0xfff6f6f6u);
            }

    // Without a least count, a logo that painted nothing would pass, as the colour check would
    // never run. The image has 120 * 70 = 8400 pixels, so 500 is about 6% of them.
    EXPECT_GT (painted, 500);
}

TEST (BinaryData, ImageAndTypefaceLoad)
{
    const auto png = resource ("texture_png");
    // A failed decode gives a null image, whose width and height are 0, so the two size checks
    // also cover bytes that are no image.
    const auto image = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
    EXPECT_EQ (image.getWidth(), 2000);
    EXPECT_EQ (image.getHeight(), 638);

    const auto typeface = juce::Typeface::createSystemTypefaceFor (BinaryData::typeface_ttf,
                                                                   (size_t)BinaryData::typeface_ttfSize);
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "Lato");
    // The name alone does not show that the glyphs can be used; a text with a real width at height
    // 20 shows that characters are mapped and have advances.
    EXPECT_GT (juce::Font (typeface).withHeight (20.0f).getStringWidthFloat ("Tuvak Pelora"), 50.0f);
}

// Every stream is a whole state: the root, "version", one "PARAM" per host parameter with a value
// that the parameter keeps as it is, and all 16 patterns in full. The standalone tempo is not part
// of a program.
TEST (BinaryData, EveryStreamIsACompleteState)
{
    KEPDrumAudioProcessor processor;
    std::map<juce::String, juce::RangedAudioParameter*> byId;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            byId[ranged->getParameterID()] = ranged;

    // The map is keyed by ID, so two parameters with the same ID would fall into one entry and
    // make this count too small.
    ASSERT_EQ (byId.size(), 97u);

    for (int i = 0; i < numStreams; ++i)
    {
        const auto* name = expectedNames[(size_t)i];
        const auto tree = streamTree (name);
        ASSERT_TRUE (tree.isValid()) << name;
        EXPECT_EQ (tree.getType().toString(), isVst3Rooted (name) ? "VST3" : "Parameters") << name;
        EXPECT_EQ (tree.getProperty ("version").toString(), "1.3.1") << name;

        int parameterChildren = 0;

        for (const auto& child : tree)
        {
            if (!child.hasType ("PARAM"))
                continue;

            ++parameterChildren;
            // The [] of a map adds a null entry for an ID it does not hold, so a stream that names
            // an unknown parameter ends at the assertion below and not in a null access.
            auto* parameter = byId[child.getProperty ("id").toString()];
            ASSERT_NE (parameter, nullptr) << name << " " << child.getProperty ("id").toString();
            const auto value = (float)child.getProperty ("value");
            // There and back through the normalised range, which limits a value to the range and
            // snaps it to a step. A stored value outside the range or between two steps comes back
            // changed.
            const auto kept = parameter->convertFrom0to1 (parameter->convertTo0to1 (value));
            // The tolerance grows with the value, since a float has fewer decimals left for large
            // ones: 0.5 may be off by 0.0001, but 2000 by 0.2.
            EXPECT_NEAR (kept, value, 1.0e-4f * juce::jmax (1.0f, std::abs (value)))
                << name << " " << parameter->getParameterID();
        }

        EXPECT_EQ (parameterChildren, 97) << name;

        const auto miscData = tree.getChildWithName ("miscData");
        // A child that is not found comes back as an invalid tree with no children, so a missing
        // "miscData" fails here as well.
        ASSERT_EQ (miscData.getNumChildren(), 16) << name;

        for (int p = 1; p <= 16; ++p)
            for (int t = 1; t <= 6; ++t)
            {
                // Patterns and tracks count from 1 in the tree. Looking for a child in an invalid
                // tree gives another invalid tree, so a missing pattern needs no check of its own:
                // the count below is then 0 and the message names the place.
                const auto track = miscData.getChildWithName ("pattern" + juce::String (p))
                                       .getChildWithName ("track" + juce::String (t));
                ASSERT_EQ (track.getNumChildren(), 16) << name << " pattern " << p << " track " << t;
                // The mask's name carries the track number, such as "mask3" below "track3", unlike
                // the speed and the length.
                EXPECT_TRUE (track.hasProperty ("mask" + juce::String (t)));
                EXPECT_TRUE (track.hasProperty ("trackspeed"));
                EXPECT_TRUE (track.hasProperty ("tracklength"));

                for (const auto& step : track)
                {
                    ASSERT_EQ (step.getNumProperties(), 13) << name;

                    // The order is checked along with the names: places 0 to 10 follow
                    // VoiceParameterNames, 11 is "Time" and 12 is "Skip". A renamed or reordered
                    // entry in VoiceParameterNames therefore fails here for all presets.
                    for (int k = 0; k < 13; ++k)
                    {
                        const auto property = step.getPropertyName (k).toString();
                        EXPECT_EQ (property, k < 11    ? VoiceParameterNames[(size_t)k]
                                             : k == 11 ? "Time"
                                                       : "Skip");
                        // Steps hold normalised values, whatever range the matching parameter has.
                        const double value = step.getProperty (property);
                        EXPECT_TRUE (value >= 0.0 && value <= 1.0) << name;
                    }
                }
            }
    }
}
