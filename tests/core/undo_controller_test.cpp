// Undo through the real Game scene: the depth of the history, each of the four ways back, the
// ways a press is paid, and the values of the deck conserved across an undone joker.
#include <gtest/gtest.h>

#include "core/hint_manager.h"
#include "platform/engine/image.h"
#include "support/boost_game.h"
#include "support/fixture_levels.h"

using namespace Harness;

namespace {

// Hearts 2..12 open side by side, and two spare cards: eleven plays in a row.
LevelDefinition Ladder() {
    LevelSpec l;
    for (int n = 2; n <= 12; ++n)
        l.cards.push_back(CardSpec(n).At(static_cast<float>(n) - 7.f, 3).Open().Value(Suit::Hearts, n));
    l.cards.push_back(CardSpec(20).At(-5, -2).Open().Value(Suit::Spades, 5));
    l.cards.push_back(CardSpec(21).At(5, -2).Open().Value(Suit::Spades, 9));
    l.swaps = 6;
    l.startSwapCard = AceOfClubs;
    return l;
}

TEST(Undo, ElevenPlaysKeepTenAndElevenPressesTakeBackTen) {
    BoostGame g({Ladder()});
    g.Own(0, 20);
    g.Start();
    for (int n = 2; n <= 12; ++n) g.Tap(n);
    EXPECT_EQ(g.b().undo->Moves().size(), 10u);
    for (int press = 1; press <= 11; ++press) {
        g.Undo();
        EXPECT_EQ(g.b().undo->CanPress(), press < 10) << "after press " << press;
    }
    EXPECT_EQ(g.b().undo->Moves().size(), 0u);
    // Ten taken back: the two is still played, the three and up are back on the board.
    EXPECT_TRUE(g.game->BoardCard(3));
    EXPECT_FALSE(g.game->BoardCard(2));
    EXPECT_EQ(g.Swap().GetCardData().CardNumber(), 2);
    EXPECT_EQ(g.Items(ItemType::Undo), 10);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
}

// Each move, then its undo: board, swap card, stock, slot and supply as before the move.
TEST(Undo, EachMoveTypeRestoresTheTableExactly) {
    struct Case {
        const char* name;
        std::function<void(BoostGame&)> before;  // brings the table to the state under test
        std::function<void(BoostGame&)> move;
        GameMoveType type;
    };
    const std::vector<Case> cases = {
        {"play uncovering two", {}, [](BoostGame& g) { g.Tap(1); }, GameMoveType::CardClicked},
        {"draw", {}, [](BoostGame& g) { g.Draw(); }, GameMoveType::CardSwap},
        {"store", {}, [](BoostGame& g) { g.Store(); }, GameMoveType::CardStored},
        {"take", [](BoostGame& g) { g.Store(); }, [](BoostGame& g) { g.Store(); },
         GameMoveType::StorageCardTaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoostGame g({Covering()}, 5, true);
        g.Own(0, 5);
        g.Start();
        if (c.before) c.before(g);
        const TableState before = Capture(g.s());
        const std::int32_t score = g.s().scores->Score();
        c.move(g);
        ASSERT_FALSE(g.b().undo->Moves().empty());
        EXPECT_EQ(g.b().undo->Moves().back().MoveType, c.type);
        ASSERT_NE(Capture(g.s()), before);
        const std::int32_t scoreAfterMove = g.s().scores->Score();
        g.Undo();
        EXPECT_EQ(Capture(g.s()), before);
        EXPECT_EQ(g.s().scores->Score(), scoreAfterMove);  // undo gives no points back
        EXPECT_GE(scoreAfterMove, score);
        EXPECT_EQ(ValuesConserved(*g.s().cardPool), "");
        EXPECT_EQ(g.Items(ItemType::Undo), 4);
    }
}

TEST(Undo, UndonePlayClosesTheUncoveredCardsAndTheSwapCardPlaysAgainstThem) {
    BoostGame g({Covering()});
    g.Own(0, 1);
    g.Start();
    g.Tap(1);
    ASSERT_TRUE(g.Board(2).GetCardData().isCardOpen);
    g.Undo();
    EXPECT_FALSE(g.Board(2).GetCardData().isCardOpen);
    EXPECT_FALSE(g.Board(3).GetCardData().isCardOpen);
    EXPECT_EQ(g.Board(2).topCards.size(), 1u);
    g.Tap(1);  // the ace is back on the pile: the two fits again
    EXPECT_FALSE(g.game->BoardCard(1));
}

TEST(Undo, PressIsPaidFromItemsThenCoinsThenTheCoinOffer) {
    BoostGame g({Ladder()});
    const std::int32_t price = 30;
    g.Own(price + 5, 1);
    g.Start();
    ASSERT_EQ(g.b().undo->price, price);
    for (int n = 2; n <= 4; ++n) g.Tap(n);
    // Plays pay coins of their own; undo leaves those alone.
    g.Own(price + 5, 1);

    g.Undo();  // the stored item
    EXPECT_EQ(g.Items(ItemType::Undo), 0);
    EXPECT_EQ(g.Coins(), price + 5);
    g.Undo();  // coins
    EXPECT_EQ(g.Coins(), 5);
    EXPECT_EQ(g.b().undo->Moves().size(), 1u);

    // Neither: the offer opens, nothing is taken back, input waits.
    g.b().adStandIn->answer = GameServices::RewardedAdStandIn::Answer::Fail;
    g.Undo();
    ASSERT_NE(g.b().shop->moreCoinsPopup, nullptr);
    EXPECT_TRUE(g.b().shop->moreCoinsPopup->isVisible);
    EXPECT_EQ(g.b().undo->Moves().size(), 1u);
    EXPECT_EQ(GameManager::GameState(), GameState::Idle);
    // A failed video hands input back, the move stays.
    g.Press(g.b().shop->moreCoinsPopup->viewAdButton);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(g.b().undo->Moves().size(), 1u);
    EXPECT_EQ(g.Coins(), 5);

    // A watched one pays 75 and presses undo again once the offer has closed.
    g.b().adStandIn->answer = GameServices::RewardedAdStandIn::Answer::Complete;
    g.Undo();
    g.Press(g.b().shop->moreCoinsPopup->viewAdButton);
    g.game->RunUntil([&] { return !g.b().shop->moreCoinsPopup->isVisible; }, 2);
    g.game->RunUntilSettled();
    EXPECT_EQ(g.b().undo->Moves().size(), 0u);
    EXPECT_EQ(g.Coins(), 5 + InGameShop::RewardedCoins - price);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
}

TEST(Undo, ClosingTheCoinOfferReturnsToPlaying) {
    BoostGame g({Ladder()});
    g.Own(0, 0);
    g.Start();
    g.Tap(2);
    g.Undo();
    ASSERT_EQ(GameManager::GameState(), GameState::Idle);
    g.Press(g.b().shop->moreCoinsPopup->closePopupOverlay);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_FALSE(g.b().shop->moreCoinsPopup->isVisible);
    EXPECT_EQ(g.b().undo->Moves().size(), 1u);
}

// A joker retired by a play waits outside the free objects while that play may be taken back;
// taking it back brings the same joker onto the pile, and no value is lost or doubled.
TEST(Undo, UndoneRetiredJokerKeepsTheFiftyTwoValues) {
    BoostGame g({Covering()}, 7);
    g.Own(0, 10, 1, 1);
    g.Start();
    g.UseJoker();
    Card* joker = &g.Swap();
    ASSERT_EQ(joker->GetCardData().Suit(), Suit::Joker);
    const std::size_t free = g.s().cardPool->FreeCount();

    g.Tap(4);                                      // the queen on the joker: the joker retires
    EXPECT_EQ(g.s().cardPool->FreeCount(), free);  // not handed out again
    EXPECT_EQ(g.s().cardPool->RetiredJokers(), std::vector<Card*>{joker});
    g.Draw();
    g.Draw();
    EXPECT_EQ(ValuesConserved(*g.s().cardPool), "");

    g.Undo();
    g.Undo();
    g.Undo();  // the queen goes back onto the board; the joker is the swap card again
    EXPECT_EQ(&g.Swap(), joker);
    EXPECT_EQ(joker->GetCardData().Suit(), Suit::Joker);
    EXPECT_TRUE(g.game->BoardCard(4));
    EXPECT_TRUE(g.s().cardPool->RetiredJokers().empty());
    EXPECT_EQ(ValuesConserved(*g.s().cardPool), "");
    for (Card* c : g.s().cardPool->ActiveCards)
        EXPECT_EQ(std::count(g.s().cardPool->ActiveCards.begin(), g.s().cardPool->ActiveCards.end(), c), 1);

    // Played again and the history cleared (a bomb), the joker is free once more.
    g.Tap(4);
    g.UseBomb();
    EXPECT_TRUE(g.s().cardPool->RetiredJokers().empty());
    EXPECT_EQ(ValuesConserved(*g.s().cardPool), "");
}

// A missed card lights the button up once; a second miss while it glows starts nothing new.
TEST(Undo, MissedCardLightsTheButtonUpAndBackDown) {
    BoostGame g({Ladder()});
    g.Start();
    UndoController& undo = *g.b().undo;
    g.s().hintManager->OnCardMissed.Raise();
    g.s().hintManager->OnCardMissed.Raise();
    EXPECT_EQ(undo.buttonTriggers, std::vector<std::string>{"Highlighted"});
    EXPECT_TRUE(undo.glow->enabled());
    g.game->Frames(undo.numOfFrames);
    EXPECT_FLOAT_EQ(undo.backLightIntensity, undo.lightBounds.y);
    g.game->Frames(undo.numOfFrames);
    EXPECT_FLOAT_EQ(undo.backLightIntensity, undo.lightBounds.x);
    g.game->Advance(undo.fadeDuration + 0.1f);
    EXPECT_FALSE(undo.glow->enabled());
    EXPECT_FALSE(undo.Highlighting());
}

}  // namespace
