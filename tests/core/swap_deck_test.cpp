/*
 * Checks the stock draw in two stages: the draw itself, which changes the count, swap card, undo
 * move and events at once, and the landing, which comes after the flight time. Each test deals
 * into a fresh scene, draws by a tap or a direct Swap call, then steps the scene's clock and
 * compares the recorded events and game state. Deal has to come first, as it sets the swap card
 * and the stock count the tests start from.
 */
#include <gtest/gtest.h>

#include "cards_scene.h"
#include "shell/viewport_handler.h"

namespace {

using cards_test::CardsScene;
using Events = std::vector<std::string>;

// Adds one for each renderer whose own object is active, so a stock of one card gives 1 and an
// emptied stock gives 0.
int VisibleBacks(const CardsScene& s) {
    int n = 0;
    for (auto* r : s.visual->cardsSpriteRenderers) n += r->gameObject().activeSelf();
    return n;
}

TEST(SwapDeckTest, ADrawCountsDownIsMadeAtOnceAndLandsAfterItsFlight) {
    CardsScene s;
    Card& first = s.Deal({Suit::Spades, 5}, 3);
    s.stockTap->ReceiveTap();

    Card* drawn = s.deck->swapCard;
    ASSERT_NE(drawn, &first);
    EXPECT_EQ(s.deck->swapsRemaining, 2);
    EXPECT_EQ(GameManager::GameState(), GameState::Animating);
    EXPECT_EQ(s.events, (Events{"OnCardSwapStarted 0", "OnCardSwapComplete"}));
    ASSERT_EQ(s.undo.moves.size(), 1u);
    EXPECT_EQ(s.undo.moves[0].MoveType, GameMoveType::CardSwap);
    EXPECT_EQ(s.undo.moves[0].NewCard, drawn);
    EXPECT_EQ(s.undo.moves[0].OldSwapCard, &first);
    // The old card is listed as despawned while its object is still active, so being in this list
    // does not mean it is hidden.
    EXPECT_EQ(s.pool->DespawnedCards, (std::vector<Card*>{&first}));
    EXPECT_TRUE(first.gameObject().activeSelf());  // shown until the new card covers it
    EXPECT_TRUE(drawn->GetCardData().isCardOpen);
    EXPECT_EQ(s.visual->counterText(), "2");

    s.stockTap->ReceiveTap();  // refused while the card flies
    EXPECT_EQ(s.deck->swapsRemaining, 2);

    // The extra 0.05 s carries the clock past the end of the flight, so the landing has run before
    // the checks.
    s.run.Seconds(s.deck->duration + 0.05f);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(s.events.back(), "OnCardSwapAnimComplete");
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_EQ(drawn->transform().position(), s.deck->SwapCardPosition());
    EXPECT_EQ(drawn->cardAnimations->cardMesh->sortingLayerID, SpriteLayers::SwapCard);
}

TEST(SwapDeckTest, TheLastCardHidesTheStockAtOnceAndRaisesItsOwnLandingEvent) {
    CardsScene s;
    s.Deal({Suit::Spades, 5}, 1);
    EXPECT_EQ(VisibleBacks(s), 1);
    s.deck->Swap(true, SwapDeck::SwapType::Normal);
    EXPECT_EQ(s.deck->swapsRemaining, 0);
    EXPECT_EQ(VisibleBacks(s), 0);
    EXPECT_FALSE(s.visual->textShown());

    s.run.Seconds(s.deck->duration + 0.05f);
    // The whole list is compared, which also proves that OnLastCardSwapped comes in place of
    // OnCardSwapAnimComplete, not after it.
    EXPECT_EQ(s.events, (Events{"OnCardSwapStarted 0", "OnCardSwapComplete", "OnLastCardSwapped"}));

    s.events.clear();
    GameManager::WriteGameStateDirect(GameState::Playing);  // the board has just called the level lost
    s.deck->Swap(true, SwapDeck::SwapType::Normal);         // an empty stock draws nothing, says nothing
    EXPECT_TRUE(s.events.empty());
}

TEST(SwapDeckTest, DrawsAreRefusedOutsidePlay) {
    CardsScene s;
    s.Deal({Suit::Spades, 5}, 4);
    // Dealing may log, so only lines from the refused draws count below.
    s.log.Clear();
    for (GameState state : {GameState::Idle, GameState::Animating}) {
        GameManager::WriteGameStateDirect(state);
        s.deck->Swap(true, SwapDeck::SwapType::Normal);
        EXPECT_EQ(s.deck->swapsRemaining, 4);
    }
    EXPECT_TRUE(s.events.empty());
    EXPECT_TRUE(s.log.lines().empty());
}

TEST(SwapDeckTest, ALevelThatEndsWhileTheCardFliesStaysEnded) {
    CardsScene s;
    s.Deal({Suit::Spades, 5}, 3);
    s.deck->Swap(true, SwapDeck::SwapType::Normal);
    // Replaces Animating in mid-flight; the landing must still raise its event but not put Playing
    // back.
    GameManager::WriteGameStateDirect(GameState::Idle);
    s.run.Seconds(s.deck->duration + 0.05f);
    EXPECT_EQ(s.events.back(), "OnCardSwapAnimComplete");
    EXPECT_EQ(GameManager::GameState(), GameState::Idle);
}

TEST(SwapDeckTest, TurningTheDeviceLandsAFlyingCardAtOnce) {
    CardsScene s;
    s.Deal({Suit::Spades, 5}, 3);
    s.deck->Swap(true, SwapDeck::SwapType::Normal);
    s.run.Frames(3);
    ViewportHandler::OnOrientationChange.Raise(ViewportHandler::OrientationEnum::Landscape);
    EXPECT_EQ(s.events.back(), "OnCardSwapAnimComplete");
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_FALSE(s.deck->IsFlying());
    EXPECT_EQ(s.deck->swapCard->transform().position(), s.deck->SwapCardPosition());
    // Time for a leftover flight to land again, which would make the count 2.
    s.run.Seconds(1);
    EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "OnCardSwapAnimComplete"), 1);
}

}  // namespace
