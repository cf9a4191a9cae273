/*
 * Checks the rules for stars, unlocked levels and item counts directly on the two record parts,
 * with no store or world involved.
 */
#include "persistence/progress_data.h"

#include <gtest/gtest.h>

#include "persistence/item_storage.h"

namespace {

using Stars = std::vector<ProgressData::StarsEntry>;

TEST(ProgressDataTest, CompletionKeepsBestStarsAndNeverLowersTheUnlockedLevel) {
    ProgressData p;
    p.unlockedLevel = 7;
    p.LevelCompleted(4, 3);
    p.LevelCompleted(4, 2);  // a worse replay keeps 3
    p.LevelCompleted(2, 1);  // an older level leaves 7
    EXPECT_EQ(p.unlockedLevel, 7);
    p.LevelCompleted(7, 2);
    EXPECT_EQ(p.unlockedLevel, 8);
    p.LevelCompleted(2, 3);                               // a better replay replaces
    EXPECT_EQ(p.stars, (Stars{{4, 3}, {2, 3}, {7, 2}}));  // order of first completion
    // 3 + 3 + 2, counting each level once at its best.
    EXPECT_EQ(p.GetTotalStars(), 8);
    EXPECT_EQ(p.GetStars(9), 0);
    EXPECT_TRUE(p.Replay(2));
    // Level 3 is below the unlocked level 8 but was never completed, so it is no replay.
    EXPECT_FALSE(p.Replay(3));
}

TEST(ProgressDataTest, CloudListBecomesStarsByIndex) {
    ProgressData p;
    p.LevelCompleted(9, 1);
    // Loading replaces what was there: level 9's star is gone and the unlocked level drops from 10
    // to 3.
    p.LoadData({3, 1, 2}, 3);
    EXPECT_EQ(p.unlockedLevel, 3);
    EXPECT_EQ(p.stars, (Stars{{0, 3}, {1, 1}, {2, 2}}));
}

TEST(ItemStorageTest, MissingSlotsGrowWithZerosAndKeepOldCounts) {
    ItemStorage s;
    s.items = {40, 1, 2, 3};  // a record from before Unfreeze and AddCards
    EXPECT_EQ(s.Get(ItemType::Unfreeze), 0);
    // Get lengthens the list only as far as the slot asked for. Unfreeze is slot 4, which makes
    // five entries.
    EXPECT_EQ(s.items, (std::vector<std::int32_t>{40, 1, 2, 3, 0}));
    s.Add(ItemType::AddCards, 2);
    EXPECT_EQ(s.items, (std::vector<std::int32_t>{40, 1, 2, 3, 0, 2}));
    s.Set(ItemType::Coins, -5);  // no check for negative counts
    EXPECT_EQ(s.Get(ItemType::Coins), -5);
}

TEST(ItemStorageTest, AddSaturatesInsteadOfWrapping) {
    ItemStorage s;
    s.Init();
    s.Set(ItemType::Coins, INT32_MAX - 1);
    s.Add(ItemType::Coins, 10);
    EXPECT_EQ(s.Get(ItemType::Coins), INT32_MAX);
}

}  // namespace
