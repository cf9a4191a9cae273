// A new special card is one rule registered with the board: what the referee asks of it and when.
#include <gtest/gtest.h>

#include "core/card.h"
#include "core/card_rule.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "support/boost_game.h"
#include "support/game_harness.h"

using namespace Harness;

namespace {

using Events = std::vector<std::string>;
constexpr CardStats SevenOfHearts{Suit::Hearts, 7};

// A rule of the kind a goal or a web is: it can refuse one card's taps with a reason, win the
// level or hold it open, and notes what the referee told it.
class ProbeRule : public Engine::Component, public ICardRule {
public:
    std::int32_t refusedCard = -1;
    bool wins = false;
    bool holdsOpen = false;
    std::vector<std::string> heard;

    TapVerdict JudgeTap(const Card& card, bool) const override {
        return card.GetCardData().cardID == refusedCard ? TapVerdict::Refuse("caught in the probe")
                                                        : TapVerdict::Pass();
    }
    void OnPlayed(Card& card, GameMove& move) override {
        heard.push_back("played " + std::to_string(card.GetCardData().cardID));
        move.lockColor = KeyLockColor::Blue;  // a rule may note what its undo needs
    }
    void OnBombed(Card& card) override {
        heard.push_back("bombed " + std::to_string(card.GetCardData().cardID));
    }
    void OnUndone(const GameMove& move) override {
        heard.push_back("undone " + std::to_string(move.NewCard->GetCardData().cardID) +
                        (move.lockColor == KeyLockColor::Blue ? " noted" : ""));
    }
    bool WinsLevel() const override { return wins; }
    bool HoldsLevelOpen() const override { return holdsOpen; }
};

ProbeRule* Register(const GameSceneObjects& scene) {
    auto& rule = scene.gameBoard->gameObject().AddComponent<ProbeRule>();
    scene.gameBoard->AddRule(rule);
    return &rule;
}

LevelSpec ThreeOpen(std::int16_t swaps) {
    LevelSpec l;
    l.cards = {CardSpec(0).At(-3, 3).Open().Value(Suit::Clubs, 8),
               CardSpec(1).At(0, 3).Open().Value(Suit::Clubs, 6),
               CardSpec(2).At(3, 3).Open().Value(Suit::Diamonds, 2)};
    l.swaps = swaps;
    l.startSwapCard = SevenOfHearts;
    return l;
}

TEST(CardRules, ARefusedTapLeavesOnlyTheRulesLogLine) {
    ProbeRule* rule = nullptr;
    GameHarness::Options o;
    o.onSceneBuilt = [&](const GameSceneObjects& s) { rule = Register(s); };
    GameHarness h({ThreeOpen(5)}, o);
    h.Start();
    rule->refusedCard = 1;
    h.Events();
    h.Log();
    h.Tap(1);
    EXPECT_TRUE(h.OnBoard(1));
    EXPECT_TRUE(h.Events().empty());
    EXPECT_EQ(h.Log(), (Events{"caught in the probe"}));
    h.Tap(0);  // other cards play as ever
    EXPECT_FALSE(h.OnBoard(0));
    EXPECT_EQ(rule->heard, (Events{"played 0"}));
}

// A rule that wins completes the level though cards remain; one that holds the level open keeps
// it from being lost with an empty stock and no fitting card.
TEST(CardRules, ARuleWinsTheLevelOrHoldsItOpen) {
    for (const bool wins : {true, false}) {
        SCOPED_TRACE(wins ? "wins" : "holds open");
        ProbeRule* rule = nullptr;
        GameHarness::Options o;
        o.onSceneBuilt = [&](const GameSceneObjects& s) { rule = Register(s); };
        GameHarness h({ThreeOpen(1)}, o);
        h.Start();
        (wins ? rule->wins : rule->holdsOpen) = true;
        h.Tap(0);  // eight onto the seven; nothing fits the eight and the stock is empty
        EXPECT_EQ(h.game().result(), wins ? std::optional<std::string>("won") : std::nullopt);
        EXPECT_TRUE(h.OnBoard(1));
    }
}

// The rules hear of a bomb and of a take-back, with what they noted in the move.
TEST(CardRules, RulesHearOfBombsAndUndos) {
    LevelSpec l = ThreeOpen(5);
    l.cards = {l.cards[0]};  // the eight alone
    l.cards.push_back(CardSpec(1).At(3, 3).Open().Value(Suit::Clubs, 2));
    BoostGame g({LevelDefinition(l)});
    g.Own(0, 1, 0, 1);
    g.Start();
    ProbeRule& rule = *Register(g.s());
    g.Tap(0);
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(rule.heard, (Events{"played 0", "undone 0 noted"}));
    g.UseBomb();
    ASSERT_EQ(rule.heard.size(), 3u);
    EXPECT_EQ(rule.heard[2].rfind("bombed ", 0), 0u);
}

}  // namespace
