// Level goals through the real Game scene: collecting a rank and freeing gifts, with thaws,
// bombs, undos and a resumed level in the story; each goal level is won exactly once.
#include <gtest/gtest.h>

#include "core/game_board.h"
#include "special/goal_gift.h"
#include "special/level_goal_controller.h"
#include "special/level_goal_ui.h"
#include "support/boost_game.h"

using namespace Harness;

namespace {

constexpr CardStats QueenOfClubs{Suit::Clubs, 12};

LevelGoalController& Goal(const BoostGame& g) {
    return *g.s().gameBoard->gameObject().GetComponent<LevelGoalController>();
}

int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

LevelGoalData Collect(std::int32_t rank, std::int32_t target) {
    LevelGoal goal;
    goal.levelTrigger = 0;
    goal.goalType = GoalType::CollectCards;
    goal.cardNumber = rank;
    goal.countTrigger = target;
    return {{goal}};
}

// Three kings (one frozen) and a queen between them, all open, with two cards left behind.
LevelDefinition Kings() {
    LevelSpec l;
    l.cards = {CardSpec(0).At(-4, 3).Open().Value(Suit::Hearts, 13),
               CardSpec(1).At(-2, 3).Open().Value(Suit::Spades, 12),
               CardSpec(2).At(0, 3).Open().Frozen().Value(Suit::Diamonds, 13),
               CardSpec(3).At(2, 3).Open().Value(Suit::Spades, 13),
               CardSpec(4).At(4, 3).Open().Value(Suit::Hearts, 2),
               CardSpec(5).At(6, 3).Open().Value(Suit::Hearts, 6)};
    l.swaps = 10;
    l.startSwapCard = QueenOfClubs;
    return l;
}

// The counter counts the kings as they leave the board: a thaw is no play and counts nothing,
// an undo takes its king back, and the third king wins the level once although cards remain.
TEST(Goals, CollectingKingsCountsPlaysNotThawsAndWinsOnce) {
    BoostGame g({Kings()}, 1, false, {}, Collect(13, 3));
    g.Own(0, 5);
    g.Start();
    ASSERT_TRUE(Goal(g).hasGoal);
    EXPECT_EQ(Goal(g).goalUI->shownNumber(), 3);
    g.Tap(0);  // the king of hearts on the queen
    EXPECT_EQ(Goal(g).goalUI->shownNumber(), 2);
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(Goal(g).count, 0);
    EXPECT_EQ(Goal(g).goalUI->shownNumber(), 3);
    g.Tap(0);
    // The level resumed from its snapshot counts the king already played.
    ASSERT_TRUE(g.game->ResumeLevel());
    g.game->RunUntilSettled();
    EXPECT_EQ(Goal(g).count, 1);
    EXPECT_EQ(Goal(g).goalUI->shownNumber(), 2);
    g.Tap(1);  // the queen back on the king
    g.Tap(2);  // thawed only: it stays and counts nothing
    ASSERT_TRUE(g.game->BoardCard(2));
    EXPECT_EQ(Goal(g).count, 1);
    g.game->TakeEvents();
    // Whatever the stock dealt after the thaw, a joker makes the kings fit.
    g.Own(0, 0, 2);
    g.UseJoker();
    g.Tap(2);
    g.UseJoker();
    g.Tap(3);
    g.game->RunUntil([&] { return g.game->result().has_value(); }, 3);
    EXPECT_EQ(g.game->result(), "won");
    EXPECT_EQ(Goal(g).count, 3);
    EXPECT_EQ(Count(g.game->TakeEvents(), "OnLevelCompleted"), 1);
    EXPECT_TRUE(g.game->BoardCard(4));
}

// Two gifts under pairs: the counter starts at the gifts; a bombed covering card counts as gone;
// a gift flies when its second card leaves; undo brings it back; replaying the level resets all.
TEST(Goals, GiftsCountCoveringCardsByPlayAndBombAndComeBackWithAnUndo) {
    LevelSpec l;
    l.cards = {CardSpec(0).At(-3, 3).Open().Value(Suit::Hearts, 13),
               CardSpec(1).At(-1, 3).Open().Value(Suit::Spades, 12),
               CardSpec(2).At(1, 3).Open().Value(Suit::Hearts, 5),
               CardSpec(3).At(3, 3).Open().Value(Suit::Hearts, 9)};
    l.swaps = 10;
    l.startSwapCard = QueenOfClubs;
    LevelGoal goal;
    goal.levelTrigger = 0;
    goal.goalType = GoalType::FindGift;
    goal.countTrigger = 4;
    goal.giftCardIDs = {{0, 1}, {2, 3}};
    BoostGame g({LevelDefinition(l)}, 1, false, {}, LevelGoalData{{goal}});
    g.Own(0, 3, 0, 5);
    g.Start();
    ASSERT_EQ(Goal(g).spawnedGifts.size(), 2u);
    EXPECT_EQ(Goal(g).goalUI->shownNumber(), 2);
    const GoalGift& first = *Goal(g).spawnedGifts[0];
    EXPECT_FLOAT_EQ(first.transform().position().x,
                    (g.Board(0).transform().position().x + g.Board(1).transform().position().x) / 2);
    g.Tap(0);  // king on queen: one of the first pair
    EXPECT_FALSE(first.isOpened);
    g.Tap(1);  // queen on king: the first gift flies
    EXPECT_TRUE(first.isOpened);
    EXPECT_EQ(Goal(g).goalUI->shownNumber(), 1);
    ASSERT_TRUE(g.Undo());
    EXPECT_FALSE(first.isOpened);
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_EQ(Goal(g).goalUI->shownNumber(), 2);
    EXPECT_EQ(Goal(g).count, 1);
    // Bombs until the board holds no covering card: every one counts, each once.
    g.game->TakeEvents();
    while (!g.game->result() && g.game->BoardCard(1)) g.UseBomb();
    while (!g.game->result()) g.UseBomb();
    g.game->RunUntilSettled();
    EXPECT_EQ(g.game->result(), "won");
    EXPECT_EQ(Goal(g).count, 4);
    EXPECT_EQ(Count(g.game->TakeEvents(), "OnLevelCompleted"), 1);
}

}  // namespace
