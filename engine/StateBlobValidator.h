#pragma once

#include <cstddef>
#include <cstdint>

// Checks a value-tree blob before the framework's reader sees it. That reader trusts the counts
// and nesting in the stream: a crafted preset or project could make it reserve gigabytes or
// recurse until the stack overflows. This walks the same binary form the same way, bounding
// every count and length by the bytes that remain and the nesting by a fixed depth.
class StateBlobValidator
{
public:
    // Real states are well under a megabyte.
    static constexpr size_t maxBlobBytes = 4 * 1024 * 1024;
    static constexpr int maxDepth = 32;

    // Value markers of the framework's binary variant form.
    enum VarMarker : uint8_t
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

    // True when the framework's reader can parse the blob without trusting what it cannot check.
    static bool isSafeToRead (const void* data, size_t size);

    // One compressed int of the framework's stream form at cursor, which moves past it; false when
    // it runs past end or does not fit an int.
    static bool readCompressedInt (const uint8_t*& cursor, const uint8_t* end, int& value);

private:
    StateBlobValidator (const uint8_t* data, size_t size) : cursor (data), end (data + size) {}

    enum class Tree
    {
        corrupt,
        valid,
        empty // an empty type: the reader returns an invalid tree here
    };

    Tree readTree (int depth);
    bool readVar (int depth);
    bool readString (bool& isEmpty);
    bool readCompressedInt (int& value);
    bool skip (int64_t bytes);
    size_t remaining() const { return static_cast<size_t> (end - cursor); }

    const uint8_t* cursor;
    const uint8_t* end;
};
