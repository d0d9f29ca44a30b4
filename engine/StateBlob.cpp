/*
 * Turns a state blob into a value tree in two passes over the same bytes. StateBlobValidator walks
 * the blob first, then Reader walks it again and builds the tree, with one read position that
 * moves forward through both the tree structure and the property values. A failed read returns
 * false up through the recursion, and readStateTree then drops whatever was built. The finished
 * tree holds its own copies and does not need the blob.
 */
#include "StateBlob.h"

#include "StateBlobValidator.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace
{
// Far deeper than any tree of ours (root, patterns, tracks, steps); bounds the recursion.
constexpr int maximumDepth = StateBlobValidator::maxDepth;

// Reads the framework's binary value-tree form, checking every count and length against the data
// again as it goes. It makes the same tree that the framework's reader makes, several times faster: a state
// repeats a few dozen names some 20,000 times, so each name becomes an identifier once instead of passing
// through the shared string pool each time.
class Reader
{
public:
    // The bytes must outlive the Reader, since it copies none of them up front.
    Reader (const uint8_t* start, size_t size) : position (start), end (start + size) {}

    // Reads in stream order: type name, property count, name and value pairs, child count,
    // children. On false, result may be half filled and already hang under its parent, so the
    // caller has to discard the whole tree.
    bool tree (int depth, juce::ValueTree* parent, juce::ValueTree& result)
    {
        std::string_view type;
        int numProperties = 0, numChildren = 0;

        if (depth > maximumDepth || !name (type) || !count (numProperties))
            return false;

        result = juce::ValueTree (identifierFor (type));

        // Added before it is filled, so the framework's parent notification walks no subtree.
        if (parent != nullptr)
            parent->appendChild (result, nullptr);

        for (int i = 0; i < numProperties; ++i)
        {
            std::string_view property;
            juce::var v;

            if (!name (property) || !value (depth, v))
                return false;

            // A name that occurs twice keeps its last value. The null argument means that no undo
            // step is recorded.
            result.setProperty (identifierFor (property), std::move (v), nullptr);
        }

        if (!count (numChildren))
            return false;

        for (int i = 0; i < numChildren; ++i)
        {
            // Value trees are handles to a shared node, so what the recursive call puts into child
            // also appears under result.
            juce::ValueTree child;

            if (!tree (depth + 1, &result, child))
                return false;
        }

        return true;
    }

private:
    const uint8_t* position;
    const uint8_t* const end;
    // The keys are views into the blob, compared by their characters, so the same name at another
    // place in the data finds the same entry.
    std::unordered_map<std::string_view, juce::Identifier> identifiers;

    size_t remaining() const noexcept { return static_cast<size_t> (end - position); }

    const juce::Identifier& identifierFor (std::string_view text)
    {
        auto found = identifiers.find (text);

        if (found == identifiers.end())
            found = identifiers
                        .emplace (text, juce::Identifier (juce::String::fromUTF8 (
                                            text.data(), static_cast<int> (text.size()))))
                        .first;

        // The reference stays valid when later names make the map grow, because an unordered_map
        // does not move its elements.
        return found->second;
    }

    bool skip (size_t numBytes)
    {
        // Compared before the move, so position never passes end.
        if (numBytes > remaining())
            return false;

        position += numBytes;
        return true;
    }

    // A non-empty, zero-terminated UTF-8 text: a type or a property name.
    bool name (std::string_view& text)
    {
        // The search is bounded by the remaining bytes; a name cut off before its zero byte yields
        // null and fails.
        const auto* terminator = static_cast<const uint8_t*> (std::memchr (position, 0, remaining()));

        if (terminator == nullptr || terminator == position)
            return false;

        const auto length = static_cast<size_t> (terminator - position);
        const auto* chars = reinterpret_cast<const char*> (position);

        if (!juce::CharPointer_UTF8::isValidString (chars, static_cast<int> (length)))
            return false;

        text = std::string_view (chars, length);
        position = terminator + 1;
        return true;
    }

    bool compressedInt (int64_t& result)
    {
        int value = 0;

        if (!StateBlobValidator::readCompressedInt (position, end, value))
            return false;

        result = value;
        return true;
    }

    // A number of items, each of which takes at least one byte of what follows.
    bool count (int& result)
    {
        int64_t n = 0;

        // With 3 bytes left, a count of 5 fails here, before any loop or allocation depends on it.
        if (!compressedInt (n) || n < 0 || static_cast<uint64_t> (n) > remaining())
            return false;

        result = static_cast<int> (n);
        return true;
    }

    // The caller must have checked that sizeof (T) bytes remain. Shifting the bytes together gives
    // the same result on any host byte order: 0x2C 0x01 0x00 0x00 becomes 44 + 256 = 300. The
    // memcpy then takes over the bit pattern unchanged, which a cast to double would not.
    template <typename T> T littleEndian() noexcept
    {
        uint64_t bits = 0;

        for (size_t i = 0; i < sizeof (T); ++i)
            bits |= static_cast<uint64_t> (position[i]) << (8 * i);

        position += sizeof (T);
        T v;
        const auto narrowed = static_cast<std::conditional_t<sizeof (T) == 4, uint32_t, uint64_t>> (bits);
        std::memcpy (&v, &narrowed, sizeof (T));
        return v;
    }

    // A value is a size, a marker byte and a payload. The size includes the marker, so a 32-bit
    // integer has size 5 and payload 4. Where nothing is assigned, result stays void and the
    // property is still set.
    bool value (int depth, juce::var& result)
    {
        int64_t numBytes = 0;

        if (!compressedInt (numBytes))
            return false;

        if (numBytes <= 0)
            return true; // the framework reads nothing more: a void value

        // The size is at least 1 here, so this check also covers the marker byte read next.
        if (static_cast<uint64_t> (numBytes) > remaining() || depth > maximumDepth)
            return false;

        const auto marker = *position++;
        const auto payload = static_cast<size_t> (numBytes - 1);

        switch (marker)
        {
        case StateBlobValidator::markerInt:
            if (payload != 4 || remaining() < 4)
                return false;
            result = littleEndian<int32_t>();
            return true;
        case StateBlobValidator::markerInt64:
            if (payload != 8 || remaining() < 8)
                return false;
            result = static_cast<juce::int64> (littleEndian<int64_t>());
            return true;
        case StateBlobValidator::markerDouble:
            if (payload != 8 || remaining() < 8)
                return false;
            result = littleEndian<double>();
            return true;
        case StateBlobValidator::markerBoolTrue:
        case StateBlobValidator::markerBoolFalse:
            result = marker == StateBlobValidator::markerBoolTrue;
            return payload == 0;
        case StateBlobValidator::markerUndefined:
            return payload == 0;
        case StateBlobValidator::markerString:
        {
            const auto* chars = reinterpret_cast<const char*> (position);

            if (payload > remaining() ||
                !juce::CharPointer_UTF8::isValidString (chars, static_cast<int> (payload)))
                return false;

            // The text ends at the first zero byte, if there is one: a payload of "ab" and a zero
            // gives two characters, while the skip below still passes all three bytes.
            result = juce::String::fromUTF8 (chars, static_cast<int> (strnlen (chars, payload)));

            return skip (payload);
        }
        case StateBlobValidator::markerArray:
        {
            // The payload size plays no part here: the array ends where its last element ends.
            // Elements count one level deeper, so nested arrays use up the same depth limit as
            // nested trees.
            int numElements = 0;

            if (!count (numElements))
                return false;

            juce::Array<juce::var> elements;

            for (int i = 0; i < numElements; ++i)
            {
                juce::var element;

                if (!value (depth + 1, element))
                    return false;

                elements.add (std::move (element));
            }

            result = std::move (elements);

            return true;
        }
        case StateBlobValidator::markerBinary:
            if (payload > remaining())
                return false;

            // The block copies the bytes.
            result = juce::MemoryBlock (position, payload);

            return skip (payload);
        default:
            return skip (payload); // an unknown kind: skipped, as the framework does
        }
    }
};
} // namespace

juce::ValueTree readStateTree (const void* data, int sizeInBytes)
{
    // The sign is tested before the cast, which would turn -1 into a huge size.
    if (sizeInBytes <= 0 || !StateBlobValidator::isSafeToRead (data, static_cast<size_t> (sizeInBytes)))
        return {};

    Reader reader (static_cast<const uint8_t*> (data), static_cast<size_t> (sizeInBytes));
    juce::ValueTree tree;

    // One bad item anywhere rejects the whole blob; no partial tree is returned.
    if (!reader.tree (0, nullptr, tree))
        return {};

    return tree;
}
