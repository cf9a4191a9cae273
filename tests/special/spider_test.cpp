// Spider webs through the real Game scene: the opening, rounds, counting, undo, bomb, continue.
#include <gtest/gtest.h>

#include "core/game_board.h"
#include "special/spider_controller.h"
#include "special/spider_visual.h"
#include "support/boost_game.h"

using namespace Harness;

namespace {

constexpr CardStats AceOfClubs{Suit::Clubs, 1};

SpiderController& Spider(const BoostGame& g) {
    return *g.s().gameBoard->gameObject().GetComponent<SpiderController>();
}

// Six open cards, none fitting the ace.
LevelDefinition SixOpen() {
    LevelSpec l;
    const std::int32_t values[] = {5, 9, 7, 11, 4, 12};
    for (std::int32_t i = 0; i < 6; ++i)
        l.cards.push_back(
            CardSpec(i).At(-5.f + 2 * static_cast<float>(i), 3).Open().Value(Suit::Spades, values[i]));
    l.swaps = 8;
    l.startSwapCard = AceOfClubs;
    return l;
}

SpiderData Tuning(std::int32_t lockAmount, std::int32_t frequency, std::int32_t minCards,
                  std::int32_t onStart, std::int32_t perMove) {
    SpiderData d;
    d.bossLevels = {0};
    d.lockAmount = lockAmount;
    d.lockFrequency = frequency;
    d.minCards = minCards;
    d.cardsOnStart = onStart;
    d.cardsPerMove = perMove;
    return d;
}

std::vector<std::string> Webs(const BoostGame& g) {
    std::vector<std::string> webs;
    for (Card* card : g.s().cardPool->ActiveCards)
        if (card->GetCardData().isLocked)
            webs.push_back(std::to_string(card->GetCardData().cardID) + ":" + card->lockText);
    std::sort(webs.begin(), webs.end());
    return webs;
}

std::vector<std::string> Counters(const std::vector<std::string>& webs) {
    std::vector<std::string> counters;
    for (const std::string& w : webs) counters.push_back(w.substr(w.find(':') + 1));
    return counters;
}

// The opening spins its webs and holds input until then; draws count them down and free them;
// every second counted move a round webs all it may while leaving minCards free; an undo back
// past a round tears its webs.
TEST(Spider, WebsAtStartAndEveryFewMovesCountedDownAndTornByUndo) {
    BoostGame g({SixOpen()}, 1, false, Tuning(2, 2, 2, 2, 5));
    g.Own(0, 5);
    int started = 0;
    g.game->StartLevel(0);
    Spider(g).OnBossLevelStarted.Subscribe([&] { ++started; });
    g.game->RunUntil([&] { return Spider(g).HoldsInput(); }, 5);
    EXPECT_TRUE(BoardPorts::IsGameLocked());
    g.game->RunUntilSettled();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(Spider(g).visual->Playing(), "2.Idle");
    ASSERT_EQ(Counters(Webs(g)), (std::vector<std::string>{"2", "2"}));
    // A webbed card ignores taps.
    Card* caught = nullptr;
    for (Card* card : g.s().cardPool->ActiveCards)
        if (card->GetCardData().isLocked) caught = card;
    EXPECT_FALSE(caught->Interectable());

    g.Draw();
    EXPECT_EQ(Counters(Webs(g)), (std::vector<std::string>{"1", "1"}));
    g.Draw();  // the webs let go
    EXPECT_TRUE(Webs(g).empty());
    EXPECT_EQ(Spider(g).turnsCount, 2);
    g.Draw();  // the round: five asked, four spun, two left free
    EXPECT_EQ(Counters(Webs(g)), (std::vector<std::string>{"2", "2", "2", "2"}));
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);

    ASSERT_TRUE(g.Undo());  // back past the round
    EXPECT_TRUE(Webs(g).empty());

    // Resumed, the level holds input until the spider has spun its opening webs again.
    ASSERT_TRUE(g.game->ResumeLevel());
    g.game->RunUntil([&] { return g.game->HasScene() && Spider(g).HoldsInput(); }, 5);
    EXPECT_NE(GameManager::GameState(), GameState::Playing);
    g.game->RunUntilSettled();
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(Counters(Webs(g)), (std::vector<std::string>{"2", "2"}));
}

// The bomb takes a webbed card's entry with it and counts the other webs down.
TEST(Spider, ABombCountsTheOtherWebsDown) {
    BoostGame g({SixOpen()}, 1, false, Tuning(3, 10, 0, 6, 1));
    g.Own(0, 0, 0, 1);
    g.Start();
    ASSERT_EQ(Webs(g).size(), 6u);
    g.UseBomb();
    EXPECT_EQ(Counters(Webs(g)), (std::vector<std::string>(5, "2")));
    EXPECT_EQ(Spider(g).lockedCards.size(), 5u);
}

// With the stock empty a round webs the last fitting card: the level ends at once, lost; the
// continue frees every web.
TEST(Spider, ARoundThatWebsTheLastFitEndsTheLevelAndTheContinueFreesTheWebs) {
    LevelSpec l;
    l.cards = {CardSpec(0).At(-4, 3).Open().Value(Suit::Hearts, 2),
               CardSpec(1).At(-2, 3).Open().Value(Suit::Hearts, 3),
               CardSpec(2).At(0, 3).Open().Value(Suit::Hearts, 4),
               CardSpec(3).At(2, 3).Open().Value(Suit::Spades, 9),
               CardSpec(4).At(4, 3).Open().Value(Suit::Diamonds, 11)};
    l.swaps = 1;  // the first swap card is all the stock holds
    l.startSwapCard = AceOfClubs;
    BoostGame g({LevelDefinition(l)}, 1, false, Tuning(5, 1, 0, 0, 4));
    g.Start();
    ASSERT_EQ(g.Stock(), 0);
    g.Tap(0);
    g.Tap(1);  // the four still fits; then the round webs it
    g.game->RunUntil([&] { return g.game->result().has_value(); }, 3);
    EXPECT_EQ(g.game->result(), "lost:Card");
    EXPECT_EQ(Webs(g).size(), 3u);

    g.game->Advance(2);  // the lost popup is up
    ASSERT_TRUE(g.b().lost->isVisible);
    g.Press(g.b().lost->continueButton);
    g.game->Advance(2);
    g.game->RunUntilSettled();
    EXPECT_GT(g.Stock(), 0);
    EXPECT_TRUE(Webs(g).empty());
    EXPECT_TRUE(g.Board(2).Interectable());
}

// The winning play starts a round; the level ends first and the round is called off: nothing
// hands the finished level back to play.
TEST(Spider, ARoundPendingWhenTheLevelEndsIsCalledOff) {
    LevelSpec l;
    l.cards = {CardSpec(0).At(-2, 3).Open().Value(Suit::Hearts, 2),
               CardSpec(1).At(2, 3).Open().Value(Suit::Hearts, 3)};
    l.swaps = 5;
    l.startSwapCard = AceOfClubs;
    BoostGame g({LevelDefinition(l)}, 1, false, Tuning(3, 1, 0, 0, 2));
    g.Start();
    g.Tap(0);
    ASSERT_EQ(Spider(g).turnsCount, 1);
    g.game->TakeLog();
    g.Tap(1);
    g.game->Advance(2);
    EXPECT_EQ(g.game->result(), "won");
    EXPECT_FALSE(Spider(g).HoldsInput());
    EXPECT_NE(GameManager::GameState(), GameState::Playing);
    EXPECT_FALSE(Spider(g).visual->shown());
}

// A level that is no boss level shows no spider and spins nothing.
TEST(Spider, OtherLevelsHaveNoSpider) {
    SpiderData d = Tuning(3, 1, 0, 6, 6);
    d.bossLevels = {1};
    BoostGame g({SixOpen(), SixOpen()}, 1, false, d);
    g.Start();
    EXPECT_TRUE(Webs(g).empty());
    EXPECT_FALSE(Spider(g).visual->shown());
    EXPECT_FALSE(BoardPorts::IsBossLevel());
}

}  // namespace
