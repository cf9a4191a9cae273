#include <gtest/gtest.h>

#include "cards_scene.h"

namespace {

using cards_test::AllValues;
using cards_test::CardsScene;

TEST(CardPoolTest, FreshPoolHoldsFiftyFourObjectsAndTheValuesClubsFirst) {
    CardsScene s;
    EXPECT_EQ(s.pool->FreeCount(), 54u);
    EXPECT_EQ(s.pool->InactiveCardsStats, AllValues());  // clubs, diamonds, hearts, spades; ace to king
    EXPECT_EQ(s.pool->InactiveCardsStats.front(), (CardStats{Suit::Clubs, 1}));
    EXPECT_EQ(s.pool->InactiveCardsStats.back(), (CardStats{Suit::Spades, 13}));
}

TEST(CardPoolTest, TheFiftyTwoValuesAreConservedThroughPlaysRecyclingAndANewDeal) {
    CardsScene s;
    const auto all = cards_test::SortedValues(AllValues());
    std::vector<Card*> cards;
    for (int i = 0; i < 30; ++i) cards.push_back(s.pool->SpawnRandomCard({0, 0, 0}));
    Card& blank = *s.pool->SpawnEmptyCard({0, 0, 0});
    EXPECT_EQ(s.ValuesEverywhere(), all);

    // Played cards keep their values; given-back cards return theirs to the end of the supply.
    for (int i = 0; i < 12; ++i) s.pool->Despawn(*cards[i], true, true);
    const CardStats returned = cards[12]->GetCardData().cardStats;
    s.pool->Despawn(*cards[12], false, false);
    EXPECT_EQ(s.pool->InactiveCardsStats.back(), returned);
    EXPECT_FALSE(blank.GetCardData().isCardActive);
    s.pool->Despawn(blank, false, false);  // a blank has no value to give back
    EXPECT_EQ(s.ValuesEverywhere(), all);

    // A card taken back from storage and retired again stands once in the played list.
    s.pool->SoftDespawn(*cards[20]);
    s.pool->Despawn(*cards[20], true, true);
    EXPECT_EQ(std::count(s.pool->DespawnedCards.begin(), s.pool->DespawnedCards.end(), cards[20]), 1);

    s.pool->ResetDespawnedCards(5);
    EXPECT_EQ(s.ValuesEverywhere(), all);
    s.pool->DespawnAll();
    EXPECT_EQ(s.ValuesEverywhere(), all);
    EXPECT_EQ(s.pool->InactiveCardsStats.size(), 52u);
    EXPECT_EQ(s.pool->FreeCount(), 54u);
    EXPECT_TRUE(s.pool->ActiveCards.empty());
    EXPECT_TRUE(s.pool->DespawnedCards.empty());
}

TEST(CardPoolTest, RecyclingTakesTheOldestPlayedCardsAndSparesTheSwapAndStoredCards) {
    CardsScene s;
    std::vector<Card*> played;
    for (int i = 0; i < 8; ++i) played.push_back(s.pool->SpawnRandomCard({0, 0, 0}));
    for (Card* c : played) s.pool->Despawn(*c, true, false);
    std::vector<CardStats> oldest;
    for (int i = 0; i < 5; ++i) oldest.push_back(played[i]->GetCardData().cardStats);

    EXPECT_EQ(s.pool->ResetDespawnedCards(5), 5);
    EXPECT_EQ(s.pool->DespawnedCards, (std::vector<Card*>{played[5], played[6], played[7]}));
    EXPECT_TRUE(std::equal(oldest.begin(), oldest.end(), s.pool->InactiveCardsStats.end() - 5));

    // The stored card and a card taken from storage onto the swap pile sit in the played list
    // while they are in use: recycling passes them by.
    played[5]->GetCardData().isInStorage = true;
    s.deck->SetNewSwapCard(*played[6]);
    EXPECT_EQ(s.pool->ResetDespawnedCards(), 1);  // all but the newest would be two; one is left
    EXPECT_EQ(s.pool->DespawnedCards, (std::vector<Card*>{played[5], played[6]}));
}

TEST(CardPoolTest, RetiredJokerGoesStraightBackToTheFreeObjects) {
    CardsScene s;
    Card& joker = *s.pool->SpawnEmptyCard({0, 0, 0});
    joker.ActivateCard({Suit::Joker, 1});
    const std::size_t free = s.pool->FreeCount();
    s.pool->Despawn(joker, true, true);
    EXPECT_EQ(s.pool->FreeCount(), free + 1);
    EXPECT_TRUE(s.pool->DespawnedCards.empty());
    EXPECT_EQ(s.pool->InactiveCardsStats.size(), 52u);  // its value never enters the supply
}

TEST(CardPoolTest, NothingLeftToRecycleLogsAnErrorAndRefuses) {
    CardsScene s;
    for (int i = 0; i < 52; ++i) ASSERT_NE(s.pool->SpawnRandomCard({0, 0, 0}), nullptr);
    Card& blank = *s.pool->SpawnEmptyCard({0, 0, 0});
    EXPECT_FALSE(s.pool->SetEmptyCardRandom(blank));
    EXPECT_FALSE(blank.GetCardData().isCardActive);
    EXPECT_TRUE(s.log.Contains("CardPool: no value left in the supply and no played card to recycle"));

    ASSERT_NE(s.pool->SpawnEmptyCard({0, 0, 0}), nullptr);  // the 54th object
    EXPECT_EQ(s.pool->SpawnEmptyCard({0, 0, 0}), nullptr);
    EXPECT_EQ(s.pool->SpawnRandomCard({0, 0, 0}), nullptr);
    EXPECT_TRUE(s.log.Contains("CardPool: no free card object and no played card to recycle"));
    EXPECT_EQ(s.pool->ActiveCards.size(), 54u);
}

}  // namespace
