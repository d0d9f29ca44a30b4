#include "StateBlob.h"

#include <cstdint>
#include <cstring>

namespace
{
// Far deeper than any tree of ours (root, patterns, tracks, steps); bounds the recursion of both
// this check and the framework's reader.
constexpr int maximumDepth = 32;

// Value markers of the framework's binary variant form.
enum Marker : uint8_t
{
    markerInt = 1,
    markerBoolTrue = 2,
    markerBoolFalse = 3,
    markerDouble = 4,
    markerString = 5,
    markerInt64 = 6,
    markerArray = 7,
    markerBinary = 8,
    markerUndefined = 9
};

class Checker
{
public:
    Checker (const uint8_t* start, size_t size) : position (start), end (start + size) {}

    bool tree (int depth)
    {
        int numProperties = 0, numChildren = 0;

        if (depth > maximumDepth || !name() || !count (numProperties))
            return false;

        for (int i = 0; i < numProperties; ++i)
            if (!name() || !value (depth))
                return false;

        if (!count (numChildren))
            return false;

        for (int i = 0; i < numChildren; ++i)
            if (!tree (depth + 1))
                return false;

        return true;
    }

private:
    const uint8_t* position;
    const uint8_t* const end;

    size_t remaining() const noexcept { return static_cast<size_t> (end - position); }

    bool skip (size_t numBytes)
    {
        if (numBytes > remaining())
            return false;

        position += numBytes;
        return true;
    }

    // A non-empty, zero-terminated UTF-8 text: a type or a property name.
    bool name()
    {
        const auto* terminator = static_cast<const uint8_t*> (std::memchr (position, 0, remaining()));

        if (terminator == nullptr || terminator == position)
            return false;

        const auto length = static_cast<int> (terminator - position);

        if (!juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (position), length))
            return false;

        position = terminator + 1;
        return true;
    }

    bool compressedInt (int64_t& result)
    {
        if (remaining() < 1)
            return false;

        const auto sizeByte = *position++;
        const int numBytes = sizeByte & 0x7f;

        if (numBytes > 4 || remaining() < static_cast<size_t> (numBytes))
            return false;

        uint32_t magnitude = 0;

        for (int i = 0; i < numBytes; ++i)
            magnitude |= static_cast<uint32_t> (position[i]) << (8 * i);

        position += numBytes;
        // The framework reads the magnitude as a signed int; one that does not fit is corrupt.
        if (magnitude > 0x7fffffffu)
            return false;

        result =
            (sizeByte & 0x80) != 0 ? -static_cast<int64_t> (magnitude) : static_cast<int64_t> (magnitude);
        return true;
    }

    // A number of items, each of which takes at least one byte of what follows.
    bool count (int& result)
    {
        int64_t n = 0;

        if (!compressedInt (n) || n < 0 || static_cast<uint64_t> (n) > remaining())
            return false;

        result = static_cast<int> (n);
        return true;
    }

    bool value (int depth)
    {
        int64_t numBytes = 0;

        if (!compressedInt (numBytes))
            return false;

        if (numBytes <= 0)
            return true; // the framework reads nothing more: a void value

        if (static_cast<uint64_t> (numBytes) > remaining() || depth > maximumDepth)
            return false;

        const auto marker = *position++;
        const auto payload = static_cast<size_t> (numBytes - 1);

        switch (marker)
        {
        case markerInt:
            return payload == 4 && skip (4);
        case markerInt64:
        case markerDouble:
            return payload == 8 && skip (8);
        case markerBoolTrue:
        case markerBoolFalse:
        case markerUndefined:
            return payload == 0;
        case markerString:
            if (!juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (position),
                                                        static_cast<int> (payload)))
                return false;
            return skip (payload);
        case markerArray:
        {
            int numElements = 0;

            if (!count (numElements))
                return false;

            for (int i = 0; i < numElements; ++i)
                if (!value (depth + 1))
                    return false;

            return true;
        }
        case markerBinary:
        default:
            return skip (payload);
        }
    }
};
} // namespace

bool isWellFormedStateTree (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes == 0)
        return false;

    Checker checker (static_cast<const uint8_t*> (data), sizeInBytes);
    return checker.tree (0);
}

juce::ValueTree readStateTree (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 0 || !isWellFormedStateTree (data, static_cast<size_t> (sizeInBytes)))
        return {};

    return juce::ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes));
}
