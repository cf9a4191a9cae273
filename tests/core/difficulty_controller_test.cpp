/*
 * Checks how card values are chosen for revealed and drawn cards at difficulty 1, where they fit
 * the cards in play, and at difficulty 0, where they follow the pool's random generator. Each test
 * lays out a small scene, triggers a reveal or a draw and compares the values handed out. Since
 * the choice depends on random generators, helpers copy a generator to see its next result without
 * using it up. Such a forecast holds only until something else draws from that generator.
 */
#include <gtest/gtest.h>

#include "cards_scene.h"

namespace {

using cards_test::CardsScene;
using Orvane::Services::RandomService;

// Makes the next Random.value fall on the wanted side of one half (the run's direction).
void NextRunGoes(bool up) {
    // A reference, so skipped values are really used up, while the copy below only looks ahead.
    // The loop stops with the wanted value still next in line.
    auto& engine = RandomService::Current().engine();
    for (int i = 0; i < 64; ++i) {
        auto peek = engine;
        if ((peek.value() > 0.5f) == up) return;
        engine.value();
    }
    FAIL() << "no draw on that side";
}

// Draws from a copy, so the real generator still gives this same index next. The size must be that
// of the supply at the moment of the real draw.
int NextPoolIndex(std::size_t supplySize) {
    auto peek = RandomService::Current().cardPool();
    return peek.Next(static_cast<std::int32_t>(supplySize));
}

TEST(DifficultyControllerTest, HelpfulRunsContinueFromThePlayedCardKingToAce) {
    // King and ace are neighbours: from 12 going up the run gives 13 and then 1. In the last row
    // the 8 of clubs is gone, so the 8 of diamonds is used and the run goes on to 9.
    const struct {
        int played;
        bool up;
        std::vector<int> taken;  // numbers whose clubs are already on the board
        std::vector<CardStats> revealed;
    } cases[] = {
        {7, true, {}, {{Suit::Clubs, 8}, {Suit::Clubs, 9}}},
        {7, false, {}, {{Suit::Clubs, 6}, {Suit::Clubs, 5}}},
        {13, true, {}, {{Suit::Clubs, 1}}},
        {12, true, {}, {{Suit::Clubs, 13}, {Suit::Clubs, 1}}},
        {1, false, {}, {{Suit::Clubs, 13}, {Suit::Clubs, 12}}},
        {2, false, {}, {{Suit::Clubs, 1}, {Suit::Clubs, 13}}},
        {7, true, {8}, {{Suit::Diamonds, 8}, {Suit::Clubs, 9}}},  // the first fitting value left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.played << (c.up ? " up" : " down"));
        CardsScene s;
        s.gm->SetDifficulty(1);
        // IDs from 90 up stay clear of the blanks, numbered from 0, and of the played card, 10.
        for (int n : c.taken) s.Place(90 + n, false, CardStats{Suit::Clubs, n});
        Card& played = s.Place(10, true, CardStats{Suit::Hearts, c.played});
        std::vector<Card*> blanks;
        for (std::size_t i = 0; i < c.revealed.size(); ++i) {
            blanks.push_back(&s.Place(static_cast<int>(i), false));
            CardsScene::Cover(played, *blanks.back());
        }
        // Set directly before the reveal, because any draw in between would change the direction.
        NextRunGoes(c.up);
        played.OpenClosedCards();
        for (std::size_t i = 0; i < blanks.size(); ++i) {
            EXPECT_TRUE(blanks[i]->GetCardData().isCardOpen);
            EXPECT_TRUE(blanks[i]->GetCardData().isCardActive);
            EXPECT_EQ(blanks[i]->GetCardData().cardStats, c.revealed[i]) << i;
        }
        EXPECT_EQ(s.difficulty().cardNumberBuildup(), 0);  // the run closes with the play
    }
}

TEST(DifficultyControllerTest, AtDifficultyZeroRevealedAndDrawnCardsComeFromThePoolGenerator) {
    CardsScene s;
    s.gm->SetDifficulty(0);
    Card& played = s.Place(10, true, CardStats{Suit::Hearts, 7});
    Card& a = s.Place(0, false);
    Card& b = s.Place(1, false);
    CardsScene::Cover(played, a);
    CardsScene::Cover(played, b);

    std::vector<CardStats> expected;
    // Both the generator and the supply are copies, so the forecast leaves the scene as it was.
    auto peek = RandomService::Current().cardPool();
    auto supply = s.pool->InactiveCardsStats;
    for (int i = 0; i < 2; ++i) {
        const int k = peek.Next(static_cast<std::int32_t>(supply.size()));
        expected.push_back(supply[k]);
        // The second index is drawn from a supply one value shorter, so the first value has to be
        // removed here as well.
        supply.erase(supply.begin() + k);
    }
    played.OpenClosedCards();
    EXPECT_EQ(a.GetCardData().cardStats, expected[0]);
    EXPECT_EQ(b.GetCardData().cardStats, expected[1]);

    s.Deal({Suit::Spades, 2}, 5);
    // Worked out after Deal, so that it uses the supply as the draw will find it.
    const CardStats drawn = s.pool->InactiveCardsStats[NextPoolIndex(s.pool->InactiveCardsStats.size())];
    Card* card = s.difficulty().GetBestSwapCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetCardData().cardStats, drawn);
}

TEST(DifficultyControllerTest, HelpfulDrawFitsTheFirstOpenBoardCardThatStillHasAFittingValue) {
    CardsScene s;
    s.gm->SetDifficulty(1);
    s.Deal({Suit::Spades, 5}, 5);  // the swap card leads the active list but is not a target
    s.Place(0, true, CardStats{Suit::Hearts, 9});
    s.Place(1, false, CardStats{Suit::Hearts, 1});  // closed cards are not targets
    s.Place(2, true, CardStats{Suit::Hearts, 3});
    // The open nine takes an 8 or a 10, and the 8 of clubs is the first that fits. The swap card's
    // 5 would have asked for a 4 or a 6.
    EXPECT_EQ(s.difficulty().GetBestSwapCardStats(), (CardStats{Suit::Clubs, 8}));

    // With every 8 and 10 on the board the nine has no fitting value left: the three is next.
    for (Suit suit : {Suit::Clubs, Suit::Diamonds, Suit::Spades}) {
        s.Place(20 + static_cast<int>(suit), false, CardStats{suit, 8});
        s.Place(30 + static_cast<int>(suit), false, CardStats{suit, 10});
    }
    // The hearts complete the set: all four eights and all four tens are now out of the supply.
    s.Place(40, false, CardStats{Suit::Hearts, 8});
    s.Place(41, false, CardStats{Suit::Hearts, 10});
    Card* drawn = s.difficulty().GetBestSwapCard();
    ASSERT_NE(drawn, nullptr);
    // The three takes a 2 or a 4, and the 2 of clubs comes first.
    EXPECT_EQ(drawn->GetCardData().cardStats, (CardStats{Suit::Clubs, 2}));
    EXPECT_EQ(drawn->transform().position(), s.deck->SwapPosition());
}

TEST(DifficultyControllerTest, ClampWrapsAroundTheKing) {
    // Out-of-range numbers go to the nearest card past the edge and are not counted round: 15
    // gives 1, not 2, and -1 gives 13, not 12.
    const std::pair<int, int> cases[] = {{14, 1}, {15, 1}, {0, 13}, {-1, 13}, {1, 1}, {13, 13}, {7, 7}};
    for (auto [n, clamped] : cases) EXPECT_EQ(DifficultyController::ClampCard(n), clamped) << n;
}

}  // namespace
