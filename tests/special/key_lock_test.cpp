// Keys and locks through the real Game scene: the key rule registered with the board.
#include <gtest/gtest.h>

#include "core/card_spine_anim.h"
#include "core/game_board.h"
#include "platform/engine/sprite_renderer.h"
#include "support/boost_game.h"

using namespace Harness;

namespace {

constexpr CardStats SevenOfClubs{Suit::Clubs, 7};

CardSpec Key(std::int32_t id, KeyLockColor color) {
    CardSpec c(id);
    c.data.lockStatus = CardLockStatus::Key;
    c.data.keyLockColor = color;
    return c;
}

// The red key (open, the only open card) lies over a closed card and a red lock; that card lies
// over a second red lock and a blue lock, which stay covered when the key leaves.
LevelDefinition KeyOverLocks(bool hasKeys = true) {
    LevelSpec l;
    l.cards = {CardSpec(0).At(-2, 0).Value(Suit::Hearts, 3).Padlock(KeyLockColor::Red),
               CardSpec(1).At(2, 0).Value(Suit::Spades, 4).Padlock(KeyLockColor::Blue),
               CardSpec(2).At(-2, 3).Value(Suit::Hearts, 6).Padlock(KeyLockColor::Red),
               CardSpec(3).At(2, 3).Value(Suit::Diamonds, 10).Covers({0, 1}),
               Key(4, KeyLockColor::Red).At(0, 6).Open().Value(Suit::Clubs, 8).Covers({2, 3})};
    l.swaps = 5;
    l.startSwapCard = SevenOfClubs;
    LevelDefinition def = l;
    def.hasKeys = hasKeys;
    return def;
}

bool Shows(const Card& card, CardSpineAnim::Part part) {
    return card.cardAnimations->IsPartVisible(part);
}

int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// A key is used when it is played or bombed: every red lock opens, the covered one too, and the
// opened card that lies free can be played; the blue lock stays.
class UsingAKey : public testing::TestWithParam<bool> {};

TEST_P(UsingAKey, OpensEveryLockOfItsColour) {
    const bool bomb = GetParam();
    BoostGame g({KeyOverLocks()});
    g.Own(0, 0, 0, 1);
    g.Start();
    g.game->TakeLog();
    if (bomb)
        g.UseBomb();
    else
        g.Tap(4);
    ASSERT_FALSE(g.game->BoardCard(4));
    EXPECT_EQ(g.Board(0).GetCardData().lockStatus, CardLockStatus::Unlocked);  // still covered
    EXPECT_EQ(g.Board(2).GetCardData().lockStatus, CardLockStatus::Unlocked);
    EXPECT_EQ(g.Board(1).GetCardData().lockStatus, CardLockStatus::Lock);
    EXPECT_TRUE(Shows(g.Board(1), CardSpineAnim::Part::Lock));
    const auto log = g.game->TakeLog();
    EXPECT_EQ(Count(log, "unlocking all Red locks"), 1) << testing::PrintToString(log);
    EXPECT_EQ(Count(g.game->sounds(), "key"), 1);
    g.game->Advance(1);  // the lock's opening has played
    EXPECT_FALSE(Shows(g.Board(2), CardSpineAnim::Part::Lock));

    ASSERT_TRUE(g.Board(2).GetCardData().isCardOpen);
    const CardStats swap = g.Swap().GetCardData().cardStats;
    const bool sixFits = GameBoard::IsMoveValid(6, swap.cardNumber) || swap.suit == Suit::Joker;
    g.Tap(2);
    EXPECT_EQ(g.game->BoardCard(2) == nullptr, sixFits) << "swap " << Describe(g.Swap());
}

INSTANTIATE_TEST_SUITE_P(PlayOrBomb, UsingAKey, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Bombed" : "Played"); });

// Taking the key's play back locks its colour again and gives the card its key back.
TEST(Keys, UndoingTheKeyPlayLocksItsColourAgain) {
    BoostGame g({KeyOverLocks()});
    g.Own(0, 3);
    g.Start();
    g.Tap(4);
    ASSERT_EQ(g.b().undo->Moves().size(), 1u);
    EXPECT_EQ(g.b().undo->Moves().back().lockStatus, CardLockStatus::Key);
    EXPECT_EQ(g.b().undo->Moves().back().lockColor, KeyLockColor::Red);
    g.game->TakeLog();
    ASSERT_TRUE(g.Undo());

    const Card& key = g.Board(4);
    EXPECT_EQ(key.GetCardData().lockStatus, CardLockStatus::Key);
    EXPECT_TRUE(Shows(key, CardSpineAnim::Part::Key));
    for (std::int32_t id : {0, 2}) {
        EXPECT_EQ(g.Board(id).GetCardData().lockStatus, CardLockStatus::Lock) << id;
        EXPECT_TRUE(Shows(g.Board(id), CardSpineAnim::Part::Lock)) << id;
    }
    EXPECT_EQ(g.Board(1).GetCardData().lockStatus, CardLockStatus::Lock);
    EXPECT_EQ(Count(g.game->TakeLog(), "locking all Red locks"), 2);
    // The key works again.
    g.Tap(4);
    EXPECT_EQ(g.Board(2).GetCardData().lockStatus, CardLockStatus::Unlocked);
}

// A level with keys shows its keys and locks when it loads and plays the lock sound once; a
// level without keys shows and says nothing.
TEST(Keys, OverlaysAndTheLockSoundComeWithALevelThatHasKeys) {
    for (const bool hasKeys : {true, false}) {
        SCOPED_TRACE(hasKeys ? "hasKeys" : "no keys");
        BoostGame g({KeyOverLocks(hasKeys)});
        g.Start();
        const auto log = g.game->TakeLog();
        EXPECT_EQ(Count(log, "placing keys, 0"), hasKeys ? 1 : 0);
        EXPECT_EQ(Count(g.game->sounds(), "lock"), hasKeys ? 1 : 0);
        EXPECT_EQ(Shows(g.Board(4), CardSpineAnim::Part::Key), hasKeys);
        for (std::int32_t id : {0, 1, 2})
            EXPECT_EQ(Shows(g.Board(id), CardSpineAnim::Part::Lock), hasKeys) << id;
        EXPECT_EQ(g.Board(4).cardAnimations->keyMesh->spriteName, hasKeys ? "Key_Red" : "Key");
    }
}

// A resumed level shows the locks still shut and no overlay on those the key opened.
TEST(Keys, AResumedLevelShowsOnlyTheLocksStillShut) {
    BoostGame g({KeyOverLocks()});
    g.Start();
    g.Tap(4);
    ASSERT_TRUE(g.game->ResumeLevel());
    g.game->RunUntilSettled();
    EXPECT_EQ(g.Board(2).GetCardData().lockStatus, CardLockStatus::Unlocked);
    EXPECT_FALSE(Shows(g.Board(2), CardSpineAnim::Part::Lock));
    EXPECT_EQ(g.Board(1).GetCardData().lockStatus, CardLockStatus::Lock);
    EXPECT_TRUE(Shows(g.Board(1), CardSpineAnim::Part::Lock));
    EXPECT_FALSE(g.Board(1).Interectable());
}

TEST(Keys, AKeyWithoutLocksPlaysNoLockSound) {
    LevelSpec l;
    l.cards = {Key(0, KeyLockColor::Green).Open().Value(Suit::Clubs, 8),
               CardSpec(1).Open().Value(Suit::Clubs, 2)};
    l.swaps = 3;
    l.startSwapCard = SevenOfClubs;
    LevelDefinition def = l;
    def.hasKeys = true;
    BoostGame g({def});
    g.Start();
    EXPECT_TRUE(Shows(g.Board(0), CardSpineAnim::Part::Key));
    EXPECT_EQ(Count(g.game->sounds(), "lock"), 0);
}

// Two red keys: the second opens nothing new, so taking it back closes nothing; taking the first
// back closes the lock it opened and leaves the second a key.
TEST(Keys, UndoRelocksExactlyWhatItsMoveOpened) {
    LevelSpec l;
    l.cards = {CardSpec(0).At(-3, 3).Open().Value(Suit::Hearts, 3).Padlock(KeyLockColor::Red),
               Key(1, KeyLockColor::Red).At(0, 3).Open().Value(Suit::Clubs, 8),
               Key(2, KeyLockColor::Red).At(3, 3).Open().Value(Suit::Spades, 9)};
    l.swaps = 5;
    l.startSwapCard = SevenOfClubs;
    LevelDefinition def = l;
    def.hasKeys = true;
    BoostGame g({def});
    g.Own(0, 3);
    g.Start();
    g.Tap(1);
    ASSERT_EQ(g.Board(0).GetCardData().lockStatus, CardLockStatus::Unlocked);
    g.Tap(2);
    ASSERT_FALSE(g.game->BoardCard(2));
    EXPECT_TRUE(g.b().undo->Moves().back().openedLocks.empty());
    g.game->TakeLog();

    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(g.Board(0).GetCardData().lockStatus, CardLockStatus::Unlocked);
    EXPECT_EQ(g.Board(2).GetCardData().lockStatus, CardLockStatus::Key);
    EXPECT_EQ(Count(g.game->TakeLog(), "locking all Red locks"), 0);

    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(g.Board(0).GetCardData().lockStatus, CardLockStatus::Lock);
    EXPECT_TRUE(Shows(g.Board(0), CardSpineAnim::Part::Lock));
    for (std::int32_t key : {1, 2}) {
        EXPECT_EQ(g.Board(key).GetCardData().lockStatus, CardLockStatus::Key) << key;
        EXPECT_TRUE(Shows(g.Board(key), CardSpineAnim::Part::Key)) << key;
    }
    EXPECT_EQ(Count(g.game->TakeLog(), "locking all Red locks"), 1);
}

}  // namespace
