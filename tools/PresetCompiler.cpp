/*
 * Compiles the text of a preset source into a ValueTree in two stages. Each line is split into
 * words and handed to SourceReader, which fills a Preset of plain structs; the voice or pattern
 * opened last decides where the lines below it go. Parse functions report a bad token by returning
 * false, the reader turns that into an error text, and the first fault ends the compile. After the
 * last line, one builder writes the host parameters and another the pattern store, both from the
 * same Preset.
 */
#include "PresetCompiler.h"

#include "engine/ConstantTables.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace
{
// A step holds the eleven voice values first, then time and skip, so an index below numVoiceValues
// means the same thing in a voice and in a step.
constexpr int numPatterns = 16;
constexpr int numTracks = 6;
constexpr int numSteps = 16;
constexpr int numVoiceValues = 11;
constexpr int timeIndex = 11;
constexpr int skipIndex = 12;
constexpr int numStepValues = 13;
// ratioIndex and waveIndex are rows of voiceParameters that parseVoiceValue sends to parsers of
// their own, so they have to move with the table.
constexpr int ratioIndex = 4;
constexpr int waveIndex = 6;
constexpr int algorithmIndex = 10;

// The shortest release that the release parameters' mapping can give: a shorter value would be
// read back as this one, so the sources must not pretend otherwise.
constexpr float shortestRelease = 0.010894869f;

// Selects how parseVoiceValue reads a token. Hertz and seconds share a path that checks the row's
// min and max; the other two have their limits built into their parsers.
enum class Unit
{
    hundredths, // linear 0 to 1 with an interval of 0.01
    hertz,
    seconds,
    choice // 0 or 1
};

// The host parameter behind each voice value, in VoiceParameterNames order. This mirrors the
// parameter layout; the factory program tests check every stream against the real layout.
struct VoiceParameter
{
    // Joined to "VOICE1" to "VOICE6" as it stands, so the leading space is part of the ID.
    const char* idSuffix;
    Unit unit;
    float min, max, defaultValue;
};

const std::array<VoiceParameter, numVoiceValues> voiceParameters{{
    {" LEVEL", Unit::hundredths, 0.0f, 1.0f, 0.5f},
    {" PAN", Unit::hundredths, 0.0f, 1.0f, 0.5f},
    {" FREQUENCY START", Unit::hertz, 20.0f, 3001.0f, 150.0f},
    {" FREQUENCY END", Unit::hertz, 20.0f, 3001.0f, 150.0f},
    {" RATIO", Unit::hundredths, 0.0f, 1.0f, 0.0f},
    {" SPEED", Unit::hundredths, 0.0f, 1.0f, 0.0f},
    {" WAVE", Unit::hundredths, 0.0f, 1.0f, 0.0f},
    {" FEEDBACK", Unit::hundredths, 0.0f, 1.0f, 0.0f},
    {" RELEASE1", Unit::seconds, shortestRelease, 1.0f, 0.1f},
    {" RELEASE2", Unit::seconds, shortestRelease, 1.0f, 0.1f},
    {" ALGO", Unit::choice, 0.0f, 1.0f, 0.0f},
}};

// The voice reads its wave as trunc(value * 7); these name the eight waves in that order.
const juce::StringArray waveNames{"sine",        "half-sine",        "rectified-sine", "quarter-pulses",
                                  "double-half", "double-rectified", "square",         "ramp"};

// The values are zero here; SourceReader's constructor puts in the defaults from voiceParameters.
struct Voice
{
    std::array<float, numVoiceValues> values{};
    bool toggle = true;
    bool solo = false;
};

// A track that no line touches keeps these values, and they go into the state just like written
// ones.
struct Track
{
    // Bit 0 is step 1 and bit 15 is step 16.
    int mask = 0;
    int speed = 7; // "x4": sixteen steps per four quarter notes
    int length = 16;
    // Indexed by step, then by step value, both from 0.
    std::array<std::array<float, numStepValues>, numSteps> steps{};
};

struct Pattern
{
    std::array<Track, numTracks> tracks;
    // Set by a pattern line and required of the source of a "like" copy. It does not reach the
    // tree, where unwritten patterns appear too.
    bool written = false;
};

struct Preset
{
    juce::String rootType{"Parameters"};
    // Counted from 0, so A is 0 and P is 15.
    int selectedPattern = 0;
    std::array<Voice, numTracks> voices;
    std::array<Pattern, numPatterns> patterns;
};

// The word that stands for value k in a source. Spaces become hyphens because a line is split at
// blanks, so a key has to be one token.
juce::String keyOf (int k)
{
    if (k == timeIndex)
        return "time";

    if (k == skipIndex)
        return "skip";

    return VoiceParameterNames[(size_t)k].toLowerCase().replaceCharacter (' ', '-');
}

// Gives -1 for an unknown key. The result can also be time or skip, which a voice does not have,
// so readVoiceLine checks the upper bound as well.
int stepValueIndexOf (const juce::String& key)
{
    for (int k = 0; k < numStepValues; ++k)
        if (keyOf (k) == key)
            return k;

    return -1;
}

// The whole token has to be a finite number: "0.5x", an empty token and "inf" all fail. The result
// may be overwritten even on failure, which is why callers pass a local variable.
bool parseNumber (const juce::String& token, double& result)
{
    const auto text = token.toStdString();
    char* end = nullptr;
    result = std::strtod (text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite (result);
}

// Accepts a whole number in any spelling, so "3.0" reads as 3. The range is checked before the
// cast, which keeps the cast from overflowing, and result stays untouched on failure.
bool parseInteger (const juce::String& token, int min, int max, int& result)
{
    double value = 0.0;

    if (!parseNumber (token, value) || value != std::floor (value) || value < min || value > max)
        return false;

    result = (int)value;
    return true;
}

// The tolerance is needed because 0.29 * 100.0 gives slightly less than 29 in binary. A value such
// as 0.295 is half a step off and fails.
bool isOnHundredths (double value)
{
    return std::abs (value * 100.0 - std::round (value * 100.0)) < 1.0e-6;
}

// A value between 0 and 1 in hundredths; "." stands for 0 in step lanes.
bool parseHundredths (const juce::String& token, float& result)
{
    double value = 0.0;

    if (token == ".")
        value = 0.0;
    else if (!parseNumber (token, value) || value < 0.0 || value > 1.0 || !isOnHundredths (value))
        return false;

    result = (float)(std::round (value * 100.0) / 100.0);
    return true;
}

// The middle one of the hundredths that the voice reads as the wanted choice, so that a rounding
// difference in the voice's arithmetic cannot move it to a neighbour. Where the voice multiplies
// by 90, a multiple of 0.1 lands exactly on an integer and is avoided when the band has another.
bool middleHundredth (const std::function<bool (float)>& reads, float& result)
{
    // Hundredths are kept as whole numbers, so the test for multiples of ten is exact.
    std::vector<int> matches;
    std::vector<int> safe;

    for (int h = 0; h <= 100; ++h)
        if (reads ((float)h / 100.0f))
        {
            matches.push_back (h);

            if (h % 10 != 0 || h == 0 || h == 100)
                safe.push_back (h);
        }

    // Falls back to the multiples of ten when the band holds nothing else, so a choice that can be
    // reached is not refused.
    const auto& choice = safe.empty() ? matches : safe;

    if (choice.empty())
        return false;

    // With an even count this takes the upper of the two middle ones. For "sine" the band is 0 to
    // 14 without 10, fourteen values, and entry 7 gives 0.07.
    result = (float)choice[choice.size() / 2] / 100.0f;
    return true;
}

// Takes a wave name in any case or, failing that, a plain value in hundredths. "ramp", number 7,
// is reached by 1.00 alone.
bool parseWave (const juce::String& token, float& result)
{
    const int wave = waveNames.indexOf (token, true);

    if (wave < 0)
        return parseHundredths (token, result);

    return middleHundredth ([wave] (float v) { return (int)(v * 7.0f) == wave; }, result);
}

// "c:m" names the carrier and modulator ratios; the voice derives both from one value as
// carrier = (trunc (value * 90) mod 9) + 1 and modulator = 1 + trunc (value * 9).
bool parseRatio (const juce::String& token, float& result)
{
    // Without a colon the token is the raw parameter value.
    if (!token.containsChar (':'))
        return parseHundredths (token, result);

    int carrier = 0;
    int modulator = 0;

    if (!parseInteger (token.upToFirstOccurrenceOf (":", false, false), 1, 9, carrier) ||
        !parseInteger (token.fromFirstOccurrenceOf (":", false, false), 1, 10, modulator))
        return false;

    // For "3:2" the match is 0.13: trunc (11.7) is 11, 11 mod 9 plus 1 is 3, and 1 + trunc (1.17)
    // is 2. Both ratios come from one value, so not every pair exists: modulator 10 needs the
    // value 1.00, which gives carrier 1, and "2:10" is therefore refused.
    return middleHundredth (
        [carrier, modulator] (float v)
        { return ((int)(v * 90.0f) % 9) + 1 == carrier && 1 + (int)(v * 9.0f) == modulator; },
        result);
}

// The wave and ratio rows are also in hundredths, so their checks have to come before the general
// one for that unit.
bool parseVoiceValue (int k, const juce::String& token, float& result)
{
    const auto& parameter = voiceParameters[(size_t)k];

    if (k == waveIndex)
        return parseWave (token, result);

    if (k == ratioIndex)
        return parseRatio (token, result);

    if (parameter.unit == Unit::hundredths)
        return parseHundredths (token, result);

    if (parameter.unit == Unit::choice)
    {
        if (token.equalsIgnoreCase ("FM") || token == "0")
            result = 0.0f;
        else if (token.equalsIgnoreCase ("Mix") || token == "1")
            result = 1.0f;
        else
            return false;

        return true;
    }

    // Hertz and seconds are left, written as plain numbers within the row's limits, both ends
    // included.
    double value = 0.0;

    if (!parseNumber (token, value) || value < parameter.min || value > parameter.max)
        return false;

    result = (float)value;
    return true;
}

bool parseSwitch (const juce::String& token, bool& result)
{
    if (token != "on" && token != "off")
        return false;

    result = token == "on";
    return true;
}

// Upper case only; the bound is one past the last letter, so P passes and Q does not.
bool parsePatternLetter (const juce::String& token, int& result)
{
    if (token.length() != 1 || token[0] < 'A' || token[0] >= 'A' + numPatterns)
        return false;

    result = token[0] - 'A';
    return true;
}

// The first character is step 1 and sets the lowest bit: "x...x...x...x..." gives 1 + 16 + 256 +
// 4096 = 4369.
bool parseMask (const juce::String& token, int& result)
{
    if (token.length() != numSteps || !token.containsOnly ("x."))
        return false;

    result = 0;

    for (int s = 0; s < numSteps; ++s)
        if (token[s] == 'x')
            result |= 1 << s;

    return true;
}

// Reads the lines one by one; each handler returns an error text, empty when the line is fine.
class SourceReader
{
public:
    // Voices start from the parameter defaults, so a source needs to name only the values that
    // differ.
    explicit SourceReader (Preset& target) : preset (target)
    {
        for (auto& each : preset.voices)
            for (int k = 0; k < numVoiceValues; ++k)
                each.values[(size_t)k] = voiceParameters[(size_t)k].defaultValue;
    }

    // Expects at least one word. root and selected may stand anywhere and leave the open section
    // open, while voice and pattern close it and start their own.
    juce::String readLine (const juce::StringArray& words)
    {
        const auto& keyword = words[0];

        if (keyword == "root")
            return readRoot (words);

        if (keyword == "selected")
            return words.size() == 2 && parsePatternLetter (words[1], preset.selectedPattern)
                       ? ""
                       : "selected takes a pattern letter A to P";

        if (keyword == "voice")
            return startVoice (words);

        if (keyword == "pattern")
            return startPattern (words);

        // At most one of the two pointers is set, since each start function clears the other, so
        // the order of these two checks does not matter.
        if (voice != nullptr)
            return readVoiceLine (words);

        if (pattern != nullptr)
            return readPatternLine (words);

        return "unknown line outside a voice or pattern: " + keyword;
    }

private:
    juce::String readRoot (const juce::StringArray& words)
    {
        if (words.size() != 2 || (words[1] != "Parameters" && words[1] != "VST3"))
            return "root takes Parameters or VST3";

        preset.rootType = words[1];
        return {};
    }

    juce::String startVoice (const juce::StringArray& words)
    {
        int n = 0;

        // Words after the number name the sound, for the reader only.
        if (words.size() < 2 || !parseInteger (words[1], 1, numTracks, n))
            return "voice takes a number 1 to 6";

        // The voice is not reset: a second section for the same number goes on from the values
        // already read.
        voice = &preset.voices[(size_t)n - 1];
        pattern = nullptr;
        return {};
    }

    juce::String startPattern (const juce::StringArray& words)
    {
        int p = 0;
        int source = 0;

        if (words.size() < 2 || !parsePatternLetter (words[1], p))
            return "pattern takes a letter A to P";

        if (words.size() == 4 && words[2] == "like")
        {
            if (!parsePatternLetter (words[3], source) || !preset.patterns[(size_t)source].written)
                return "pattern " + words[1] + " can only be like a pattern written above it";

            // Copies the pattern as it is at this line; later changes to the source pattern do not
            // carry over.
            preset.patterns[(size_t)p] = preset.patterns[(size_t)source];
        }
        else if (words.size() != 2)
        {
            return "pattern takes a letter, optionally followed by: like <letter>";
        }

        // Without "like" the pattern keeps what it holds, so a repeated letter adds to the earlier
        // section.
        pattern = &preset.patterns[(size_t)p];
        pattern->written = true;
        voice = nullptr;
        return {};
    }

    juce::String readVoiceLine (const juce::StringArray& words)
    {
        if (words.size() != 2)
            return "a voice line is a key and one value";

        if (words[0] == "toggle")
            return parseSwitch (words[1], voice->toggle) ? "" : "toggle takes on or off";

        if (words[0] == "solo")
            return parseSwitch (words[1], voice->solo) ? "" : "solo takes on or off";

        // time and skip are known keys but belong to steps alone, hence the upper bound.
        const int k = stepValueIndexOf (words[0]);

        if (k < 0 || k >= numVoiceValues)
            return "unknown voice key: " + words[0];

        return parseVoiceValue (k, words[1], voice->values[(size_t)k]) ? "" : "bad value for " + words[0];
    }

    // Track, lane and step lines all carry the track number as their second word, so it is read
    // once here.
    juce::String readPatternLine (const juce::StringArray& words)
    {
        int t = 0;

        if (words.size() < 2 || !parseInteger (words[1], 1, numTracks, t))
            return "a pattern line names a track 1 to 6 after its keyword";

        auto& track = pattern->tracks[(size_t)t - 1];

        if (words[0] == "track")
            return readTrack (words, track);

        if (words[0] == "lane")
            return readLane (words, track);

        if (words[0] == "step")
            return readStep (words, track);

        return "unknown pattern line: " + words[0];
    }

    // Fields are filled as they are read. A fault further along the line can leave a track half
    // changed, which does no harm because the whole Preset is then dropped.
    static juce::String readTrack (const juce::StringArray& words, Track& track)
    {
        if (words.size() != 5)
            return "track takes: <track> <speed> <length> <16 steps of x and .>";

        const int speedChoice = TrackSpeedNames.indexOf (words[2]);

        if (speedChoice < 0)
            return "unknown track speed: " + words[2];

        if (!parseInteger (words[3], 1, numSteps, track.length))
            return "track length takes 1 to 16";

        if (!parseMask (words[4], track.mask))
            return "track steps are 16 characters of x (on) and . (off)";

        // The stored speed counts from 1, the name table from 0.
        track.speed = speedChoice + 1;
        return {};
    }

    static juce::String readLane (const juce::StringArray& words, Track& track)
    {
        // Read before the word count is checked; StringArray gives an empty string for an index
        // past its end.
        const int k = stepValueIndexOf (words[2]);

        if (words.size() != 3 + numSteps || k < 0)
            return "lane takes: <track> <step key> and 16 values";

        // A lane sets one value across all 16 steps, where a step line sets several values of one
        // step. Whichever line comes later wins.
        for (int s = 0; s < numSteps; ++s)
            if (!parseHundredths (words[3 + s], track.steps[(size_t)s][(size_t)k]))
                return "lane values are . or 0 to 1 in hundredths";

        return {};
    }

    static juce::String readStep (const juce::StringArray& words, Track& track)
    {
        int s = 0;

        // Three leading words plus whole pairs make an odd count, so words[i + 1] below is in
        // range.
        if (words.size() < 5 || words.size() % 2 == 0 || !parseInteger (words[2], 1, numSteps, s))
            return "step takes: <track> <step 1 to 16> and pairs of key and value";

        for (int i = 3; i < words.size(); i += 2)
        {
            const int k = stepValueIndexOf (words[i]);

            if (k < 0 || !parseHundredths (words[i + 1], track.steps[(size_t)s - 1][(size_t)k]))
                return "bad step value: " + words[i] + " " + words[i + 1];
        }

        return {};
    }

    // The pointers below lead into this Preset's fixed arrays, so it has to outlive the reader and
    // not be replaced while reading.
    Preset& preset;
    Voice* voice = nullptr;
    Pattern* pattern = nullptr;
};

// Normalised values are written as the pattern store's holders give them: a float widened.
double normalised (int value, int min, int max)
{
    // Speed 7 in the range 1 to 10 becomes 6 / 9, about 0.667. The division is done in float
    // before widening, so the double carries float precision.
    return (double)((float)(value - min) / (float)(max - min));
}

juce::ValueTree buildParameters (const Preset& preset)
{
    // Sorted by ID, the order in which the framework's parameter state lays out its children. The
    // standalone tempo is left out: a program keeps the tempo the user has set.
    std::map<juce::String, float> values;
    // The track parameters repeat the selected pattern's tracks, so that they agree with that
    // pattern in the store.
    const auto& live = preset.patterns[(size_t)preset.selectedPattern].tracks;
    values["PATTERN"] = (float)preset.selectedPattern;

    for (int t = 0; t < numTracks; ++t)
    {
        const auto voiceId = "VOICE" + juce::String (t + 1);
        const auto trackId = "ACTIVE TRACK " + juce::String (t + 1);
        const auto& voice = preset.voices[(size_t)t];
        values[voiceId + " TOGGLE"] = voice.toggle ? 1.0f : 0.0f;
        values[voiceId + " SOLO"] = voice.solo ? 1.0f : 0.0f;

        for (int k = 0; k < numVoiceValues; ++k)
            values[voiceId + voiceParameters[(size_t)k].idSuffix] = voice.values[(size_t)k];

        // Plain values here, such as speed 7; buildPatternTree writes the same fields scaled to 0
        // to 1.
        values[trackId + " MASK"] = (float)live[(size_t)t].mask;
        values[trackId + " LENGTH"] = (float)live[(size_t)t].length;
        values[trackId + " SPEED"] = (float)live[(size_t)t].speed;
    }

    juce::ValueTree root{juce::Identifier (preset.rootType)};
    root.setProperty ("version", "1.3.1", nullptr);

    for (const auto& [id, value] : values)
    {
        juce::ValueTree parameter{"PARAM"};
        parameter.setProperty ("id", id, nullptr);
        parameter.setProperty ("value", (double)value, nullptr);
        root.appendChild (parameter, nullptr);
    }

    return root;
}

// Writes all 16 patterns with every track and step, whether or not the source mentions them. Names
// count from 1, indexes from 0.
juce::ValueTree buildPatternTree (const Preset& preset)
{
    juce::ValueTree miscData{"miscData"};

    for (int p = 0; p < numPatterns; ++p)
    {
        juce::ValueTree patternTree{"pattern" + juce::String (p + 1)};
        patternTree.setProperty ("trackspeed", 0, nullptr);
        patternTree.setProperty ("tracklength", 0, nullptr);

        for (int t = 0; t < numTracks; ++t)
        {
            const auto& track = preset.patterns[(size_t)p].tracks[(size_t)t];
            juce::ValueTree trackTree{"track" + juce::String (t + 1)};
            // The mask property carries the track number in its name, unlike speed and length. All
            // 16 steps on is 65535, which becomes 1.
            trackTree.setProperty ("mask" + juce::String (t + 1), normalised (track.mask, 0, 65535), nullptr);
            trackTree.setProperty ("trackspeed", normalised (track.speed, 1, 10), nullptr);
            trackTree.setProperty ("tracklength", normalised (track.length, 1, 16), nullptr);

            for (int s = 0; s < numSteps; ++s)
            {
                juce::ValueTree stepTree{"step" + juce::String (s + 1)};
                const auto& values = track.steps[(size_t)s];

                // Step values are already between 0 and 1, since parseHundredths is the one way
                // in, and are written unscaled.
                for (int k = 0; k < numVoiceValues; ++k)
                    stepTree.setProperty (VoiceParameterNames[(size_t)k], (double)values[(size_t)k], nullptr);

                stepTree.setProperty ("Time", (double)values[timeIndex], nullptr);
                stepTree.setProperty ("Skip", (double)values[skipIndex], nullptr);
                trackTree.appendChild (stepTree, nullptr);
            }

            patternTree.appendChild (trackTree, nullptr);
        }

        miscData.appendChild (patternTree, nullptr);
    }

    return miscData;
}
} // namespace

// An empty text is valid and gives the default state, as no line is compulsory.
juce::ValueTree compilePresetSource (const juce::String& text, juce::String& error)
{
    Preset preset;
    SourceReader reader (preset);
    const auto lines = juce::StringArray::fromLines (text);

    for (int i = 0; i < lines.size(); ++i)
    {
        // The comment is cut off before splitting, so "#" ends a line even in the middle of a
        // word. Runs of blanks leave empty tokens, which would upset the word counts.
        auto words =
            juce::StringArray::fromTokens (lines[i].upToFirstOccurrenceOf ("#", false, false), " \t", "");
        words.removeEmptyStrings();

        if (words.isEmpty())
            continue;

        const auto fault = reader.readLine (words);

        if (fault.isNotEmpty())
        {
            // Counted over all lines, blank and comment lines included, so the number matches an
            // editor's.
            error = "line " + juce::String (i + 1) + ": " + fault;
            return {};
        }
    }

    auto root = buildParameters (preset);
    root.appendChild (buildPatternTree (preset), nullptr);
    error.clear();
    return root;
}
