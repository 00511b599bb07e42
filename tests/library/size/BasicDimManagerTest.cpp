/*
 * Stores single bytes under ordered pairs of numbers in a singleton, and checks that a later Add
 * for the same pair replaces the value, that the reversed pair is unknown, and that clearing or
 * destroying the instance forgets the pair.
 */
#include "KOVWEPBasicDimTTRSManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Manager = KOVWEPBasicDimTTRSManager;

// The stored byte, or 255 when the key is unknown.
int ValueOf(Manager::Key key)
{
    std::uint8_t value = 255;
    const bool known = Manager::GetInstance()->IsKeyExist(key, value);
    EXPECT_EQ(known, value != 255);
    return value;
}

TEST(BasicDimManager, KeepsOneByteForAnOrderedPairUntilClearedOrDestroyed)
{
    std::unique_ptr<Manager> manager{Manager::GetInstance()};
    for (std::uint8_t i = 1; i <= 20; ++i)
        manager->Add({i, i + 1}, i);
    manager->Add({1, 2}, 9);
    EXPECT_EQ(ValueOf({1, 2}), 9);
    EXPECT_EQ(ValueOf({20, 21}), 20);
    EXPECT_EQ(ValueOf({2, 1}), 255);

    manager->Clear();
    EXPECT_EQ(ValueOf({1, 2}), 255);

    manager->Add({1, 2}, 7);
    manager.reset();
    // Once the old instance is deleted, GetInstance must return a new one, which this pointer
    // deletes in turn.
    manager.reset(Manager::GetInstance());
    EXPECT_EQ(ValueOf({1, 2}), 255);
}

} // namespace
