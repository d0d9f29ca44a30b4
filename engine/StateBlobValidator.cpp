/*
 * Walks a blob without building anything and reports whether its counts, lengths and nesting stay
 * within bounds. readTree recurses through the children and calls readVar for property values,
 * which recurses through arrays; all of them advance one shared cursor. The first failure ends the
 * walk, so the cursor's place after it does not matter.
 */
#include "StateBlobValidator.h"

bool StateBlobValidator::isSafeToRead (const void* data, size_t size)
{
    if (data == nullptr || size == 0 || size > maxBlobBytes)
        return false;

    StateBlobValidator walker (static_cast<const uint8_t*> (data), size);
    // An empty root type gives Tree::empty, which is refused too. Bytes behind the root tree are
    // not looked at.
    return walker.readTree (0) == Tree::valid;
}

bool StateBlobValidator::skip (int64_t bytes)
{
    if (bytes < 0 || static_cast<uint64_t> (bytes) > remaining())
        return false;

    cursor += bytes;
    return true;
}

// Moves past the terminating zero and reports through isEmpty whether the text had no characters.
// On failure neither isEmpty nor the cursor is changed.
bool StateBlobValidator::readString (bool& isEmpty)
{
    for (auto* p = cursor; p < end; ++p)
    {
        if (*p == 0)
        {
            isEmpty = p == cursor;
            cursor = p + 1;
            return true;
        }
    }

    return false; // cut off inside a string
}

bool StateBlobValidator::readCompressedInt (const uint8_t*& cursor, const uint8_t* end, int& value)
{
    if (end - cursor < 1)
        return false;

    // The low seven bits give the number of bytes that follow, lowest first, and the top bit the
    // sign: 0x02 0x2C 0x01 is 300, 0x81 0x05 is -5, and a lone 0x00 is 0.
    const uint8_t sizeByte = *cursor++;
    const int numBytes = sizeByte & 0x7f;

    if (numBytes > 4 || end - cursor < numBytes)
        return false;

    uint32_t magnitude = 0;

    for (int i = 0; i < numBytes; ++i)
        magnitude |= static_cast<uint32_t> (cursor[i]) << (8 * i);

    cursor += numBytes;
    // The framework negates the magnitude as an int; the largest magnitudes are out of any bound.
    if (magnitude > 0x7fffffffu)
        return false;

    value = (sizeByte & 0x80) != 0 ? -static_cast<int> (magnitude) : static_cast<int> (magnitude);
    return true;
}

bool StateBlobValidator::readCompressedInt (int& value)
{
    return readCompressedInt (cursor, end, value);
}

bool StateBlobValidator::readVar (int depth)
{
    // Property values are entered one level below their tree, so a tree at depth 32 passes only
    // without properties.
    if (depth > maxDepth)
        return false;

    int numBytes = 0;

    if (!readCompressedInt (numBytes))
        return false;

    if (numBytes <= 0)
        return true;

    if (remaining() < 1)
        return false;

    const uint8_t marker = *cursor++;

    switch (marker)
    {
    // Kinds of fixed width advance by that width, whatever the size before the marker says.
    case markerInt:
        return skip (4);
    case markerInt64:
    case markerDouble:
        return skip (8);
    case markerBoolTrue:
    case markerBoolFalse:
        return true;
    case markerArray:
    {
        int count = 0;

        if (!readCompressedInt (count) || count < 0 || static_cast<size_t> (count) > remaining())
            return false;

        for (int i = 0; i < count; ++i)
            if (!readVar (depth + 1))
                return false;

        return true;
    }
    case markerString:
    case markerBinary:
    default:
        // The size counts the marker already read, hence the minus one; a size of 1 skips nothing.
        return skip (static_cast<int64_t> (numBytes) - 1);
    }
}

StateBlobValidator::Tree StateBlobValidator::readTree (int depth)
{
    bool typeIsEmpty = false;

    if (depth > maxDepth || !readString (typeIsEmpty))
        return Tree::corrupt;

    // Only the zero byte has been consumed here. The caller decides what an empty type means: the
    // root is refused, a child ends its parent's list.
    if (typeIsEmpty)
        return Tree::empty;

    int numProperties = 0;

    if (!readCompressedInt (numProperties))
        return Tree::corrupt;

    if (numProperties < 0)
        return Tree::valid; // the reader keeps the bare tree and reads nothing more of it

    // A property takes at least one byte, so a larger count cannot be true.
    if (static_cast<size_t> (numProperties) > remaining())
        return Tree::corrupt;

    for (int i = 0; i < numProperties; ++i)
    {
        bool nameIsEmpty = false;

        // An empty name is corrupt data that the reader would assert on.
        if (!readString (nameIsEmpty) || nameIsEmpty || !readVar (depth + 1))
            return Tree::corrupt;
    }

    int numChildren = 0;

    // The reader reserves room for this many children before reading any.
    if (!readCompressedInt (numChildren) || numChildren < 0 ||
        static_cast<size_t> (numChildren) > remaining())
        return Tree::corrupt;

    for (int i = 0; i < numChildren; ++i)
    {
        const auto child = readTree (depth + 1);

        if (child == Tree::corrupt)
            return Tree::corrupt;

        if (child == Tree::empty)
            break; // the reader stops reading this tree's children at an invalid child
    }

    return Tree::valid;
}
