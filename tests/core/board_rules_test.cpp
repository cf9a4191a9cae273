#include <gtest/gtest.h>

#include <algorithm>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/card_spine_anim.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/hint_manager.h"
#include "core/sprite_layers.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/time.h"
#include "support/boost_game.h"
#include "support/game_harness.h"

using Harness::CardSpec;
using Harness::GameHarness;
using Harness::LevelSpec;

namespace {

using Events = std::vector<std::string>;

constexpr CardStats SevenOfHearts{Suit::Hearts, 7};
constexpr CardStats Joker{Suit::Joker, 1};

LevelSpec Level(std::vector<CardData> cards, std::int16_t swaps, CardStats start = SevenOfHearts) {
    LevelSpec l;
    l.cards = std::move(cards);
    l.swaps = swaps;
    l.startSwapCard = start;
    return l;
}

bool Contains(const Events& events, const std::string& e) {
    return std::find(events.begin(), events.end(), e) != events.end();
}

// The rank rule as the board applies it to a tap: with a seven to match, a six, an eight or a
// joker plays; a seven, a five or a nine is a wrong tap; onto a joker anything plays.
struct TapCase {
    const char* name;
    CardStats swap;
    CardStats tapped;
    bool plays;
};

class TapOnSwapCard : public testing::TestWithParam<TapCase> {};

TEST_P(TapOnSwapCard, PlaysOrIsWrong) {
    const TapCase& c = GetParam();
    GameHarness h({Level({CardSpec(0).Open().Value(c.tapped.suit, c.tapped.cardNumber), CardSpec(1).Open()},
                         5, c.swap)});
    h.Start();
    h.Events();
    const int writesBefore = h.saves();
    h.Tap(0);
    const Events events = h.Events();
    if (c.plays) {
        EXPECT_EQ(events, (Events{"OnCardClicked", "OnCorrectCardClicked 0", "OnLevelStateChange"}));
        EXPECT_FALSE(h.OnBoard(0));
        EXPECT_EQ(h.Swap().GetCardData().cardStats, c.tapped);
        ASSERT_EQ(h.moves().size(), 1u);
        EXPECT_EQ(h.moves()[0].MoveType, GameMoveType::CardClicked);
        EXPECT_EQ(h.saves() - writesBefore, 1);  // the play, its score and its coin in one write
    } else {
        EXPECT_EQ(events, (Events{"OnWrongCardClicked 0"}));
        EXPECT_TRUE(h.Played("wrongCard"));
        EXPECT_TRUE(h.OnBoard(0));
        EXPECT_TRUE(h.moves().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TapOnSwapCard,
                         testing::Values(TapCase{"SixOnSeven", SevenOfHearts, {Suit::Clubs, 6}, true},
                                         TapCase{"EightOnSeven", SevenOfHearts, {Suit::Spades, 8}, true},
                                         TapCase{"JokerOnSeven", SevenOfHearts, Joker, true},
                                         TapCase{"SevenOnSeven", SevenOfHearts, {Suit::Clubs, 7}, false},
                                         TapCase{"FiveOnSeven", SevenOfHearts, {Suit::Clubs, 5}, false},
                                         TapCase{"NineOnSeven", SevenOfHearts, {Suit::Clubs, 9}, false},
                                         TapCase{"AceOnKing", {Suit::Spades, 13}, {Suit::Clubs, 1}, true},
                                         TapCase{"FiveOnJoker", Joker, {Suit::Clubs, 5}, true}),
                         [](const testing::TestParamInfo<TapCase>& info) { return info.param.name; });

// Playing a card uncovers the cards beneath; one still under another card stays closed and blank.
TEST(Board, PlayUncoversOnlyCardsNoLongerCovered) {
    GameHarness h({Level({CardSpec(0), CardSpec(1), CardSpec(2).Open().Value(Suit::Clubs, 8).Covers({0, 1}),
                          CardSpec(3).Open().Value(Suit::Clubs, 2).Covers({1})},
                         10)});
    h.Start();
    h.Tap(2);
    EXPECT_TRUE(h.Board(0).GetCardData().isCardOpen);
    EXPECT_TRUE(h.Board(0).GetCardData().isCardActive);  // valued the moment it opened
    EXPECT_FALSE(h.Board(1).GetCardData().isCardOpen);
    EXPECT_FALSE(h.Board(1).GetCardData().isCardActive);
    ASSERT_EQ(h.Board(1).topCards.size(), 1u);
    EXPECT_EQ(h.Board(1).topCards[0], &h.Board(3));
}

// A frozen card that fits is thawed, not played: it stays on the board without ice, and the
// stock's next card is drawn in its place as swap card. The thaw is no move of its own.
TEST(Board, FrozenCardThawsAndTheStockDraws) {
    GameHarness h({Level(
        {CardSpec(0).Open().Frozen().Value(Suit::Clubs, 8), CardSpec(1).Open().Value(Suit::Diamonds, 2)},
        5)});
    h.Start();
    h.Events();
    h.TapOnly(0);
    EXPECT_EQ(h.Events(), (Events{"OnCorrectCardClicked 0", "OnCardClicked"}));
    EXPECT_EQ(GameManager::GameState(), GameState::Animating);
    EXPECT_TRUE(h.Played("freeze1"));
    h.TapOnly(1);  // refused while the ice flies
    EXPECT_TRUE(h.Events().empty());

    h.Settle();
    const Events events = h.Events();
    EXPECT_TRUE(Contains(events, "OnCardSwapStarted Freeze")) << testing::PrintToString(events);
    EXPECT_FALSE(Contains(events, "OnLevelStateChange"));
    const Card& thawed = h.Board(0);
    EXPECT_FALSE(thawed.GetCardData().isFrozen);
    EXPECT_NE(&h.Swap(), &thawed);
    EXPECT_EQ(h.Stock(), 3);
    ASSERT_EQ(h.moves().size(), 1u);
    EXPECT_EQ(h.moves()[0].MoveType, GameMoveType::CardSwap);
    // The eight fitted the seven when the draw started, yet the draw after a thaw is no miss.
    EXPECT_FALSE(h.Played("cardMissed"));
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
}

// A frozen card uncovered by a play can be thawed while it still turns over. Its ice flies
// to the stock and must end hidden, back at rest on the card's layer, with the game playing on:
// the turn's end must not restart the ice's reveal over the flight.
TEST(Board, IceOfACardThawedWhileTurningOverComesToRest) {
    GameHarness h(
        {Level({CardSpec(0).Open().Value(Suit::Clubs, 8).Covers({1}),
                CardSpec(1).Frozen().Value(Suit::Diamonds, 9), CardSpec(2).Open().Value(Suit::Spades, 2)},
               5)});
    h.Start();
    h.TapOnly(0);
    h.game().Frames(2);
    ASSERT_TRUE(h.Board(1).GetCardData().isCardOpen);
    h.TapOnly(1);
    EXPECT_TRUE(h.Played("freeze1"));
    EXPECT_TRUE(h.game().RunUntilSettled(10));
    h.game().Advance(3);

    const Card& thawed = h.Board(1);
    EXPECT_FALSE(thawed.GetCardData().isFrozen);
    const Engine::SpriteRenderer* ice = thawed.cardAnimations->iceMesh;
    EXPECT_FALSE(ice->gameObject().activeSelf());
    EXPECT_EQ(ice->sortingLayerID, SpriteLayers::Card);
    const Engine::Vector3 rest = ice->transform().localPosition;
    EXPECT_NEAR(rest.x, thawed.iceMeshPos.x, 1e-4f);
    EXPECT_NEAR(rest.y, thawed.iceMeshPos.y, 1e-4f);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
}

TEST(Board, FrozenCardThatDoesNotFitOnlyLogs) {
    GameHarness h({Level({CardSpec(0).Open().Frozen().Value(Suit::Clubs, 2), CardSpec(1).Open()}, 5)});
    h.Start();
    h.Events();
    h.Log();
    const auto soundsBefore = h.Sounds().size();
    h.Tap(0);
    EXPECT_TRUE(h.Events().empty());
    EXPECT_EQ(h.Log(), (Events{"Move invalid: frozen card"}));
    EXPECT_EQ(h.Sounds().size(), soundsBefore);
    EXPECT_TRUE(h.Board(0).GetCardData().isFrozen);
}

// Padlocked and web-caught cards refuse taps without a trace, even when they fit.
TEST(Board, PadlockedAndWebCaughtCardsRefuseTaps) {
    GameHarness h({Level({CardSpec(0).Open().Padlock().Value(Suit::Clubs, 8),
                          CardSpec(1).Open().Value(Suit::Clubs, 6), CardSpec(2).Open()},
                         5)});
    h.Start();
    h.Board(1).GetCardData().isLocked = true;  // a spider web
    h.Events();
    const auto soundsBefore = h.Sounds().size();
    for (int id : {0, 1}) {
        h.Tap(id);
        EXPECT_TRUE(h.OnBoard(id)) << id;
    }
    EXPECT_TRUE(h.Events().empty());
    EXPECT_EQ(h.Sounds().size(), soundsBefore);
    EXPECT_EQ(h.Swap().GetCardData().cardStats, SevenOfHearts);
}

// Clearing the board wins inside the tap that plays the last card.
TEST(Board, ClearingTheBoardWinsWithinTheLastTap) {
    GameHarness h({Level(
        {CardSpec(0).Value(Suit::Diamonds, 9), CardSpec(1).Open().Value(Suit::Clubs, 8).Covers({0})}, 5)});
    h.Start();
    h.Tap(1);
    h.Events();
    h.TapOnly(0);
    const Events events = h.Events();
    EXPECT_EQ(events, (Events{"OnCardClicked", "OnCorrectCardClicked 0", "OnLevelStateChange",
                              "OnLevelCompletedStart", "OnLevelCompleted"}));
    EXPECT_EQ(h.game().result(), "won");
    EXPECT_EQ(GameManager::GameState(), GameState::Idle);
}

// The level is won the moment no board card is left, whatever removed the last one and whatever
// the swap card's history: a card taken back from the storage slot stays in the played list, and
// the bomb removes a card without making a new swap card.
struct ClearCase {
    const char* name;
    bool takeBackFirst;  // the swap card is the stored card taken back
    bool bomb;           // the bomb clears the last card, else a play
};

class ClearingTheBoard : public testing::TestWithParam<ClearCase> {};

TEST_P(ClearingTheBoard, WinsWhateverRemovedTheLastCard) {
    const ClearCase& c = GetParam();
    LevelSpec l = Level({CardSpec(0).At(0, 3).Open().Value(Suit::Clubs, c.bomb ? 2 : 8)}, 5);
    Harness::BoostGame g({LevelDefinition(l)}, 1, true);
    g.Own(0, 0, 0, 1);
    g.Start();
    if (c.takeBackFirst) {
        g.Store();
        g.Store();
        ASSERT_EQ(g.Swap().GetCardData().cardStats, SevenOfHearts);
        ASSERT_TRUE(std::find(g.s().cardPool->DespawnedCards.begin(), g.s().cardPool->DespawnedCards.end(),
                              &g.Swap()) != g.s().cardPool->DespawnedCards.end());
    }
    if (c.bomb)
        g.UseBomb();
    else
        g.Tap(0);
    ASSERT_FALSE(g.game->BoardCard(0));
    EXPECT_EQ(g.game->result(), "won");
    const auto& events = g.game->levelEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnLevelCompleted"), 1);
    g.Draw();  // an empty board is not played on into a loss
    EXPECT_EQ(g.game->result(), "won");
}

INSTANTIATE_TEST_SUITE_P(Table, ClearingTheBoard,
                         testing::Values(ClearCase{"Play", false, false}, ClearCase{"Bomb", false, true},
                                         ClearCase{"PlayOntoATakenBackCard", true, false},
                                         ClearCase{"BombWithATakenBackSwapCard", true, true}),
                         [](const testing::TestParamInfo<ClearCase>& info) { return info.param.name; });

// With an empty stock, a play after which nothing fits loses at once.
TEST(Board, NoMoveLeftAfterAPlayWithAnEmptyStockLoses) {
    GameHarness h(
        {Level({CardSpec(0).Open().Value(Suit::Clubs, 8), CardSpec(1).Open().Value(Suit::Diamonds, 2)}, 1)});
    h.Start();
    ASSERT_EQ(h.Stock(), 0);
    h.Events();
    h.TapOnly(0);
    EXPECT_EQ(h.Events(),
              (Events{"OnCardClicked", "OnCorrectCardClicked 0", "OnLevelStateChange", "OnLevelLost Card"}));
    EXPECT_TRUE(h.Played("levelLost"));
    EXPECT_EQ(h.game().result(), "lost:Card");
    EXPECT_EQ(GameManager::GameState(), GameState::Idle);
}

// With one card left in the stock and nothing fitting after drawing it, the level is lost when
// the drawn card has landed.
TEST(Board, NoMoveLeftAfterTheLastDrawLosesWhenTheCardLands) {
    GameHarness h({Level({CardSpec(0).Open().Padlock().Value(Suit::Clubs, 8), CardSpec(1)}, 2)});
    h.Start();
    ASSERT_EQ(h.Stock(), 1);
    h.Events();
    h.DrawOnly();
    EXPECT_EQ(h.Events(), (Events{"OnCardSwapStarted Normal", "OnCardSwapComplete"}));
    EXPECT_FALSE(h.game().result());
    h.Settle();
    EXPECT_EQ(h.Events(), (Events{"OnLastCardSwapped", "OnLevelLost LastSwap"}));
    EXPECT_EQ(h.game().result(), "lost:LastSwap");
    EXPECT_EQ(h.Stock(), 0);
}

// A thaw that draws the stock's last card leaves the loss check to the landing, so a loss is
// reported once. Seeds give drawn cards that fit the thawed eight and ones that do not.
TEST(Board, ThawDrawingTheLastCardReportsALossOnce) {
    int lostGames = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        GameHarness::Options o;
        o.seed = seed;
        GameHarness h(
            {Level({CardSpec(0).Open().Frozen().Value(Suit::Clubs, 8), CardSpec(1).Open().Padlock()}, 2)}, o);
        h.Start();
        h.Tap(0);
        const auto& events = h.game().levelEvents();
        const auto losses = std::count_if(events.begin(), events.end(), [](const std::string& e) {
            return e.rfind("OnLevelLost", 0) == 0;
        });
        const bool eightFits = GameBoard::IsMoveValid(8, h.Swap().GetCardData().CardNumber());
        EXPECT_EQ(losses, eightFits ? 0 : 1) << "seed " << seed << ": " << testing::PrintToString(events);
        lostGames += losses > 0;
    }
    EXPECT_GT(lostGames, 0);
}

// With an empty stock and a joker to match, any open card is a move: no loss after a thaw.
TEST(Board, JokerSwapCardKeepsTheLevelGoingWithAnEmptyStock) {
    GameHarness h({Level(
        {CardSpec(0).Open().Frozen().Value(Suit::Clubs, 5), CardSpec(1).Open().Value(Suit::Diamonds, 9)}, 1,
        Joker)});
    h.Start();
    h.Tap(0);
    EXPECT_FALSE(h.game().result());
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    h.Tap(1);  // nine onto the joker; the five does not fit a nine
    EXPECT_EQ(h.game().result(), "lost:Card");
}

// Idle time before a hint: 2.5 s for a player whose highest unlocked level is 5 or lower, else
// the designer's delay (8 s).
struct HintCase {
    int highestUnlockedLevel;
    float delay;
};

class HintDelay : public testing::TestWithParam<HintCase> {};

TEST_P(HintDelay, ShakesTheFittingCardAfterIdleness) {
    GameHarness::Options o;
    o.highestUnlockedLevel = GetParam().highestUnlockedLevel;
    GameHarness h({Level({CardSpec(0).Open().Value(Suit::Clubs, 8), CardSpec(1).Open().Value(Suit::Clubs, 2),
                          CardSpec(2).Open().Value(Suit::Diamonds, 9)},
                         5)},
                  o);
    h.Start();
    h.TapOnly(0);  // a play restarts the idle clock
    const float tapped = Engine::Time::time();
    const auto soundsBefore = std::count(h.Sounds().begin(), h.Sounds().end(), "hint");
    ASSERT_TRUE(h.game().RunUntil(
        [&] { return std::count(h.Sounds().begin(), h.Sounds().end(), "hint") > soundsBefore; }, 20));
    EXPECT_NEAR(Engine::Time::time() - tapped, GetParam().delay, 1.5f / 60);
    EXPECT_EQ(h.scene().hintManager->hintTarget(), &h.Board(2).transform());  // nine onto the eight
}

INSTANTIATE_TEST_SUITE_P(Table, HintDelay, testing::Values(HintCase{3, 2.5f}, HintCase{20, 8.f}));

// The hint skips frozen cards and then points at the stock; none is shown onto a joker.
TEST(Hints, PointAtTheStockWhenNoBoardCardFitsAndNeverOntoAJoker) {
    GameHarness h(
        {Level({CardSpec(0).Open().Frozen().Value(Suit::Clubs, 8), CardSpec(1).Open().Value(Suit::Clubs, 2)},
               5),
         Level({CardSpec(0).Open().Value(Suit::Clubs, 8)}, 5, Joker)});
    h.Start(0);
    h.game().Advance(3);
    EXPECT_TRUE(h.Played("hint"));
    const Engine::Transform* shaken = h.scene().hintManager->hintTarget();
    EXPECT_EQ(shaken, h.scene().deck->GetHintTransform());
    // A stock of 5 shows fewer backs than the stack holds: the shaken one is on screen.
    ASSERT_NE(shaken, nullptr);
    EXPECT_TRUE(shaken->gameObject().activeInHierarchy());

    h.Start(1);
    h.game().Advance(10);
    EXPECT_FALSE(h.Played("hint"));
}

// A draw that passes over a playable card shakes it and the card-missed sound follows the draw;
// a wrong tap shakes the tapped card.
TEST(Hints, DrawPastAFittingCardIsAMissAndAWrongTapShakes) {
    GameHarness h(
        {Level({CardSpec(0).Open().Value(Suit::Clubs, 8), CardSpec(1).Open().Value(Suit::Clubs, 2)}, 5)});
    h.Start();
    h.TapOnly(1);
    EXPECT_EQ(h.scene().hintManager->hintTarget(), &h.Board(1).transform());
    EXPECT_TRUE(h.scene().hintManager->IsHinting());
    EXPECT_FALSE(h.Played("hint"));
    h.Settle();

    h.DrawOnly();
    EXPECT_EQ(h.scene().hintManager->hintTarget(), &h.Board(0).transform());
    EXPECT_TRUE(h.Played("cardMissed"));
    EXPECT_FALSE(h.scene().hintManager->cardMissed);
}

}  // namespace
