#include "tools/autoplay/auto_player.h"

#include <gtest/gtest.h>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/scores_controller.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "scenes/headless_game.h"
#include "support/boost_game.h"
#include "support/game_harness.h"

namespace {

using Harness::CardSpec;
using Harness::GameHarness;
using Harness::LevelSpec;
using Move = AutoPlayer::Move;

// Of two fitting sixes the one lying over two cards is played; the eight does not fit the seven.
TEST(AutoPlayer, PlaysTheFittingCardThatUncoversMost) {
    LevelSpec level;
    level.cards = {CardSpec(0), CardSpec(1), CardSpec(2).Open().Value(Suit::Diamonds, 6),
                   CardSpec(3).Open().Covers({0, 1}).Value(Suit::Clubs, 6),
                   CardSpec(4).Open().Value(Suit::Spades, 9)};
    level.swaps = 10;
    level.startSwapCard = {Suit::Hearts, 7};
    GameHarness h({level});
    h.Start();
    const auto d = AutoPlayer(h.game()).Decide();
    EXPECT_EQ(d.move, Move::PlayCard);
    ASSERT_NE(d.card, nullptr);
    EXPECT_EQ(d.card->GetCardData().cardID, 3);
}

// Of two fitting sixes the key that opens two red locks wins over the plain card lying over one.
TEST(AutoPlayer, PlaysTheKeyThatOpensLocks) {
    LevelSpec level;
    CardSpec key(4);
    key.data.lockStatus = CardLockStatus::Key;
    key.data.keyLockColor = KeyLockColor::Red;
    level.cards = {CardSpec(0).At(-4, 0).Value(Suit::Hearts, 3).Padlock(KeyLockColor::Red),
                   CardSpec(1).At(4, 0).Value(Suit::Spades, 4).Padlock(KeyLockColor::Red),
                   CardSpec(2).At(0, 0).Value(Suit::Hearts, 10),
                   CardSpec(3).At(0, 3).Open().Covers({2}).Value(Suit::Diamonds, 6),
                   key.At(4, 3).Open().Value(Suit::Clubs, 6)};
    level.swaps = 5;
    level.startSwapCard = {Suit::Hearts, 7};
    LevelDefinition def = level;
    def.hasKeys = true;
    GameHarness h({def});
    h.Start();
    const auto d = AutoPlayer(h.game()).Decide();
    EXPECT_EQ(d.move, Move::PlayCard);
    ASSERT_NE(d.card, nullptr);
    EXPECT_EQ(d.card->GetCardData().cardID, 4);
}

// Of two fitting cards that uncover nothing, the one of the rank the level's goal collects wins;
// without the goal the first fitting card is played.
TEST(AutoPlayer, GoesForTheGoalsRank) {
    LevelSpec level;
    level.cards = {CardSpec(0).At(-4, 0).Open().Value(Suit::Diamonds, 6),
                   CardSpec(1).At(4, 0).Open().Value(Suit::Clubs, 8)};
    level.swaps = 5;
    level.startSwapCard = {Suit::Hearts, 7};
    LevelGoalData goals;
    LevelGoal collectEights;
    collectEights.levelTrigger = 0;
    collectEights.goalType = GoalType::CollectCards;
    collectEights.countTrigger = 1;
    collectEights.cardNumber = 8;
    goals.levelGoals = {collectEights};
    for (const bool withGoal : {false, true}) {
        Harness::BoostGame g({level}, 1, false, {}, withGoal ? goals : LevelGoalData{});
        g.Start(0);
        const auto d = AutoPlayer(*g.game).Decide();
        EXPECT_EQ(d.move, Move::PlayCard);
        ASSERT_NE(d.card, nullptr);
        EXPECT_EQ(d.card->GetCardData().cardID, withGoal ? 1 : 0)
            << (withGoal ? "with" : "without") << " the goal";
    }
}

struct NoFitCase {
    const char* name;
    bool frozenSix;
    bool slotUnlocked;
    std::int16_t swaps;
    Move expected;
};

class AutoPlayerWithoutAFit : public testing::TestWithParam<NoFitCase> {};

// Without a plain fit: thaw a fitting frozen card, else park the swap card, else draw, else stop.
TEST_P(AutoPlayerWithoutAFit, ChoosesTheNextBestMove) {
    const NoFitCase& c = GetParam();
    LevelSpec level;
    CardSpec six = CardSpec(0).Open().Value(Suit::Spades, c.frozenSix ? 6 : 2);
    if (c.frozenSix) six.Frozen();
    level.cards = {six, CardSpec(1).Open().Value(Suit::Clubs, 13)};
    level.swaps = c.swaps;
    level.startSwapCard = {Suit::Hearts, 7};
    GameHarness h({level});
    if (c.slotUnlocked) h.game().UnlockStorage();
    h.Start();
    const auto d = AutoPlayer(h.game()).Decide();
    EXPECT_EQ(d.move, c.expected);
    if (c.expected == Move::ThawCard) {
        EXPECT_EQ(d.card, &h.Board(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoPlayerWithoutAFit,
                         testing::Values(NoFitCase{"thaw", true, true, 10, Move::ThawCard},
                                         NoFitCase{"thawWithEmptyStock", true, false, 1, Move::ThawCard},
                                         NoFitCase{"store", false, true, 10, Move::StoreSwap},
                                         NoFitCase{"draw", false, false, 10, Move::Draw},
                                         NoFitCase{"nothingLeft", false, true, 1, Move::None}),
                         [](const auto& info) { return std::string(info.param.name); });

// The jack is parked, the drawn ace opens the queen, and the jack comes back for it.
TEST(AutoPlayer, ParksACardAndTakesItBackWhenItFits) {
    LevelSpec level;
    level.cards = {CardSpec(0).Value(Suit::Clubs, 12), CardSpec(1).Open().Covers({0}).Value(Suit::Clubs, 2),
                   CardSpec(2).Open().Value(Suit::Spades, 13)};
    level.swaps = 10;
    level.startSwapCard = {Suit::Hearts, 11};
    level.difficulty = 1;  // the drawn card fits the first open card it can: the two
    GameHarness h({level});
    h.game().UnlockStorage();
    h.Start();
    AutoPlayer player(h.game());

    ASSERT_EQ(player.Decide().move, Move::StoreSwap);
    h.Store();
    ASSERT_TRUE(h.scene().storage->IsCardStored());
    const auto play = player.Decide();
    ASSERT_EQ(play.move, Move::PlayCard);
    EXPECT_EQ(play.card, &h.Board(1));
    h.Tap(1);
    ASSERT_TRUE(h.Board(0).GetCardData().isCardOpen);
    ASSERT_EQ(player.Decide().move, Move::TakeStored);
    h.Store();
    EXPECT_EQ(h.Swap().GetCardData().cardStats, (CardStats{Suit::Hearts, 11}));
    const auto last = player.Decide();
    EXPECT_EQ(last.move, Move::PlayCard);
    EXPECT_EQ(last.card, &h.Board(0));
}

// Whole games end won or lost; a win clears the board and scores 100 a card but the last and
// 100 a swap left.
TEST(AutoPlayer, PlaysWholeGamesToTheirEnd) {
    LevelSpec spec;
    spec.cards = {CardSpec(0),
                  CardSpec(1),
                  CardSpec(2),
                  CardSpec(3).Open(),
                  CardSpec(4).Open(),
                  CardSpec(5).Open(),
                  CardSpec(6).Open().Covers({0, 1, 2})};
    spec.swaps = 8;
    spec.difficulty = 0.3f;
    const LevelDefinition level = spec;
    int wins = 0, losses = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        HeadlessGame::Options options;
        options.levels = {level};
        options.seed = seed;
        HeadlessGame game(std::move(options));
        const GameOutcome o = AutoPlayer(game).Play(0);
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.stockLeft, game.scene().deck->swapsRemaining);
        ASSERT_NE(game.scene().scores, nullptr);
        EXPECT_EQ(o.score, game.scene().scores->Score());  // the level flow's own score
        if (o.won) {
            ++wins;
            EXPECT_EQ(o.plays, 7);
            for (const Card* card : game.scene().cardPool->ActiveCards)
                EXPECT_EQ(card, game.scene().deck->swapCard) << "a board card is left";
            EXPECT_EQ(o.score, 600 + 100 * o.stockLeft);
            EXPECT_GE(o.stars, 1);
        } else {
            ++losses;
            EXPECT_EQ(o.stockLeft, 0);
            EXPECT_EQ(o.stars, 0);
            EXPECT_LE(o.score, 100 * o.plays);
            EXPECT_GE(o.score, 100 * (o.plays - 1));
        }
        EXPECT_EQ(o.draws + o.stores + o.thaws, 7 - o.stockLeft);  // every draw came off the stock
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

}  // namespace
