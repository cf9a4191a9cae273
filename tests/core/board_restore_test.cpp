#include <gtest/gtest.h>

#include <algorithm>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/swap_deck.h"
#include "support/game_harness.h"

using Harness::CardSpec;
using Harness::GameHarness;
using Harness::LevelSpec;

namespace {

// The fields of a level snapshot the board reads.
struct Snapshot {
    std::vector<CardData> activeCards;
    std::vector<CardData> despawnedCards;
    CardStats swapCard{};
    std::int32_t swapsRemaining = 0;
};

CardData Record(int id, bool open, CardStats value, std::vector<int> covers = {}) {
    CardData d = CardSpec(id);
    d.isCardOpen = open;
    d.isCardActive = value.cardNumber != 0;
    d.cardStats = value;
    d.bottomCardsIdList = std::move(covers);
    return d;
}

class Restore : public testing::Test {
protected:
    GameHarness h{{LevelSpec{{CardSpec(0).Open()}, 5, {Suit::Hearts, 7}}}};
    void SetUp() override {
        h.Start();
        h.Events();
        h.Log();
    }
};

// A snapshot rebuilds the board, covering included, finds its swap card among the records and
// sets the stock; the board then counts as loaded and restored.
TEST_F(Restore, RebuildsTheBoardFromASnapshot) {
    Snapshot s;
    s.activeCards = {Record(0, false, {}), Record(1, true, {Suit::Clubs, 9}, {0}),
                     Record(2, true, {Suit::Diamonds, 4}), Record(0, true, {Suit::Spades, 5})};
    s.activeCards.back().cardID = 40;  // the swap card's record
    s.despawnedCards = {Record(41, true, {Suit::Hearts, 6})};
    s.swapCard = {Suit::Spades, 5};
    s.swapsRemaining = 12;
    ASSERT_TRUE(h.scene().gameBoard->LoadFromSave(s));
    EXPECT_EQ(h.Events(), (std::vector<std::string>{"OnLevelLoaded", "OnSaveLoaded"}));
    EXPECT_EQ(h.Swap().GetCardData().cardStats, (CardStats{Suit::Spades, 5}));
    EXPECT_EQ(h.Stock(), 12);
    EXPECT_FALSE(h.Board(0).GetCardData().isCardOpen);
    ASSERT_EQ(h.Board(0).topCards.size(), 1u);
    EXPECT_EQ(h.Board(0).topCards[0], &h.Board(1));
    EXPECT_EQ(h.scene().cardPool->DespawnedCards.size(), 1u);
}

// A snapshot whose swap card is not among its records fails as a whole and empties the board.
TEST_F(Restore, ASnapshotWithoutItsSwapCardFailsAndEmptiesTheBoard) {
    Snapshot s;
    s.activeCards = {Record(0, true, {Suit::Clubs, 9})};
    s.swapCard = {Suit::Hearts, 12};
    s.swapsRemaining = 3;
    EXPECT_FALSE(h.scene().gameBoard->LoadFromSave(s));
    EXPECT_TRUE(h.Events().empty());
    const auto log = h.Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.rfind("loading save failed: ", 0) == 0;
    })) << testing::PrintToString(log);
    EXPECT_TRUE(h.scene().cardPool->ActiveCards.empty());
    EXPECT_EQ(h.scene().cardPool->InactiveCardsStats.size(), 52u);
}

}  // namespace
