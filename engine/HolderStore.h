#pragma once

#include "PatternValueHolder.h"

#include <cstddef>

// A fixed-capacity run of pattern value holders in one allocation. The capacity is set once and the
// holders never move, so plain pointers into the run stay valid for the store's whole life, and a
// track's holders lie next to each other for the audio thread.
class HolderStore
{
public:
    HolderStore() = default;
    ~HolderStore();

    HolderStore (const HolderStore&) = delete;
    HolderStore& operator= (const HolderStore&) = delete;

    // Allocates room for exactly this many holders, once: a store that has room keeps it.
    void reserve (size_t capacityToUse);

    // Builds the next holder in place; false (and nothing built) when the reserved room is full.
    bool append (const juce::String& idAndName, PatternValueHolder::Kind kind);

    size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }

    PatternValueHolder& operator[] (size_t index) noexcept { return holders[index]; }
    const PatternValueHolder& operator[] (size_t index) const noexcept { return holders[index]; }

    PatternValueHolder* data() noexcept { return holders; }
    const PatternValueHolder* data() const noexcept { return holders; }

    PatternValueHolder* begin() noexcept { return holders; }
    PatternValueHolder* end() noexcept { return holders + count; }

private:
    PatternValueHolder* holders = nullptr;
    size_t capacity = 0;
    size_t count = 0;
};
