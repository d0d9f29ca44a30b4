/*
 * Separates allocation from construction: reserve obtains raw memory, append builds holders in it,
 * and the destructor undoes both.
 */
#include "HolderStore.h"

#include <memory>
#include <new>

HolderStore::~HolderStore()
{
    while (count > 0)
        holders[--count].~PatternValueHolder();

    if (holders != nullptr)
        std::allocator<PatternValueHolder>().deallocate (holders, capacity);
}

void HolderStore::reserve (size_t capacityToUse)
{
    if (holders != nullptr || capacityToUse == 0)
        return;

    holders = std::allocator<PatternValueHolder>().allocate (capacityToUse);
    capacity = capacityToUse;
}

bool HolderStore::append (const juce::String& idAndName, PatternValueHolder::Kind kind)
{
    if (count >= capacity)
        return false;

    new (holders + count) PatternValueHolder (idAndName, kind);
    // Counted only once built, so if the constructor throws, the destructor never touches the
    // unbuilt slot.
    ++count;
    return true;
}
