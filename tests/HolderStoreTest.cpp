/*
 * Checks that a holder store takes its room from the first reserve and refuses appends once that
 * room is used up. It also checks that the holders keep their addresses and lie side by side.
 */
#include "engine/HolderStore.h"

#include <gtest/gtest.h>

TEST (HolderStore, HoldersStayInPlaceInOneRun)
{
    HolderStore store;
    EXPECT_TRUE (store.empty());
    store.reserve (3);

    EXPECT_TRUE (store.append ("A", PatternValueHolder::Kind::stepValue));
    auto* first = &store[0];
    EXPECT_TRUE (store.append ("B", PatternValueHolder::Kind::mask));
    EXPECT_TRUE (store.append ("C", PatternValueHolder::Kind::length));

    EXPECT_EQ (store.size(), 3u);
    EXPECT_EQ (&store[0], first);
    EXPECT_EQ (store.data() + 2, &store[2]);
    EXPECT_EQ (store[1].getParameterID(), "B");
    EXPECT_EQ (store[2].get(), 8.0f);
}

TEST (HolderStore, RoomIsFixedOnce)
{
    HolderStore store;
    store.reserve (1);
    // This call changes nothing: the room stays at one, so "B" is refused below.
    store.reserve (5);

    EXPECT_TRUE (store.append ("A", PatternValueHolder::Kind::speed));
    EXPECT_FALSE (store.append ("B", PatternValueHolder::Kind::speed));
    EXPECT_EQ (store.size(), 1u);

    HolderStore without;
    EXPECT_FALSE (without.append ("A", PatternValueHolder::Kind::speed));
    EXPECT_TRUE (without.empty());
}
