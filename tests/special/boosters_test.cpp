// Joker, bomb and the clickable-booster routing through the real Game scene.
#include <gtest/gtest.h>

#include "core/game_board.h"
#include "special/clickable_booster.h"
#include "support/boost_game.h"

using namespace Harness;

namespace {

constexpr CardStats AceOfClubs{Suit::Clubs, 1};

// Two open cards that do not fit the ace, each covering one closed card.
LevelDefinition TwoOpen() {
    LevelSpec l;
    l.cards = {CardSpec(1).At(-2, 3).Open().Covers({3}).Value(Suit::Hearts, 5),
               CardSpec(2).At(2, 3).Open().Covers({4}).Value(Suit::Spades, 9),
               CardSpec(3).At(-2, 1).Value(Suit::Hearts, 6), CardSpec(4).At(2, 1).Value(Suit::Spades, 10)};
    // The start card counts as one of the four, so three are left to draw.
    l.swaps = 4;
    l.startSwapCard = AceOfClubs;
    return l;
}

// One payment and its outcome, used for both the joker and the bomb. A stored item or coins can
// pay; used is false when neither does, and both counts must then stay as they were.
struct PayCase {
    const char* name;
    std::int32_t coins, stored;
    std::int32_t coinsAfter, storedAfter;
    bool used;
};

class Joker : public ::testing::TestWithParam<PayCase> {};

TEST_P(Joker, PaysAndTurnsTheSwapCardIntoAJokerThatFitsAnyCard) {
    const PayCase& c = GetParam();
    BoostGame g({TwoOpen()});
    // The arguments are coins, undos, jokers and bombs. The one undo matters below: CanPress must
    // be false because the history is empty, not for want of an undo.
    g.Own(c.coins, 1, c.stored);
    g.Start();
    g.Tap(1);  // nothing fits the ace: a wrong tap, no move
    g.Draw();  // one move in the history
    ASSERT_EQ(g.b().undo->Moves().size(), 1u);
    Card* old = &g.Swap();
    std::vector<std::string> used;
    g.b().joker->OnBoostUsed.Subscribe([&](Boost::BoostType t, ItemType) {
        used.push_back(t == Boost::BoostType::Storage ? "Storage" : "Purchase");
    });
    g.UseJoker();
    EXPECT_EQ(g.Coins(), c.coinsAfter);
    EXPECT_EQ(g.Items(ItemType::Joker), c.storedAfter);
    // Without payment the same card object stays in the swap place, no use is reported and the
    // shop offers more coins.
    if (!c.used) {
        EXPECT_EQ(&g.Swap(), old);
        EXPECT_TRUE(used.empty());
        EXPECT_TRUE(g.b().shop->moreCoinsPopup && g.b().shop->moreCoinsPopup->isVisible);
        return;
    }
    EXPECT_EQ(used.size(), 1u);
    EXPECT_EQ(g.Swap().GetCardData().Suit(), Suit::Joker);
    EXPECT_FALSE(old->gameObject().activeSelf());  // hidden once the joker has landed
    EXPECT_TRUE(g.b().undo->Moves().empty());      // nothing before the joker can be taken back
    EXPECT_FALSE(g.b().undo->CanPress());
    g.Tap(1);
    EXPECT_FALSE(g.game->BoardCard(1));
    EXPECT_EQ(ValuesConserved(*g.s().cardPool), "");
}

// The coin rows put the price at 60: 100 leaves 40, and 59 falls one short.
INSTANTIATE_TEST_SUITE_P(Pay, Joker,
                         ::testing::Values(PayCase{"Stored", 0, 2, 0, 1, true},
                                           PayCase{"Coins", 100, 0, 40, 0, true},
                                           PayCase{"Short", 59, 0, 59, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JokerEdge, OnAJokerSwapCardDoesNothingAndCostsNothing) {
    BoostGame g({TwoOpen()});
    g.Own(500, 0, 3);
    g.Start();
    g.UseJoker();
    Card* joker = &g.Swap();
    // Three jokers were owned and the first use took one, so 2 left and 500 coins show that this
    // second use was charged neither way.
    g.UseJoker();
    EXPECT_EQ(&g.Swap(), joker);
    EXPECT_EQ(g.Items(ItemType::Joker), 2);
    EXPECT_EQ(g.Coins(), 500);
}

TEST(JokerEdge, FreeJokerKeepsTheStoredCount) {
    BoostGame g({TwoOpen()});
    g.Own(0, 0, 2);
    g.Start();
    // With a price of 0 the joker is not taken from stock either, so the count stays at 2 instead
    // of dropping to 1.
    g.b().joker->price = 0;
    g.UseJoker();
    EXPECT_EQ(g.Swap().GetCardData().Suit(), Suit::Joker);
    EXPECT_EQ(g.Items(ItemType::Joker), 2);
}

class Bomb : public ::testing::TestWithParam<PayCase> {};

TEST_P(Bomb, PaysAndRemovesOneOpenCardUncoveringWhatItCovered) {
    const PayCase& c = GetParam();
    BoostGame g({TwoOpen()});
    g.Own(c.coins, 1, 0, c.stored);
    g.Start();
    g.Draw();
    const TableState before = Capture(g.s());
    std::vector<Card*> bombed;
    g.b().bomb->OnBoostUsedOnCard.Subscribe([&](Card& card) { bombed.push_back(&card); });
    g.UseBomb();
    EXPECT_EQ(g.Coins(), c.coinsAfter);
    EXPECT_EQ(g.Items(ItemType::Bomb), c.storedAfter);
    if (!c.used) {
        EXPECT_EQ(Capture(g.s()), before);
        EXPECT_EQ(GameManager::GameState(), GameState::Idle);  // the coin offer waits
        g.Press(g.b().shop->moreCoinsPopup->closePopupOverlay);
        EXPECT_EQ(GameManager::GameState(), GameState::Playing);
        EXPECT_EQ(Capture(g.s()), before);
        return;
    }
    ASSERT_EQ(bombed.size(), 1u);
    const std::int32_t id = bombed[0]->GetCardData().cardID;
    EXPECT_FALSE(g.game->BoardCard(id));
    // Card 1 covers 3 and card 2 covers 4, and the bomb may pick either, so the card to find open
    // follows from the id.
    EXPECT_TRUE(g.Board(id == 1 ? 3 : 4).GetCardData().isCardOpen);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_TRUE(g.b().undo->Moves().empty());
    EXPECT_EQ(ValuesConserved(*g.s().cardPool), "");
}

// The bomb costs 40: 45 leaves 5, and 39 is one short.
INSTANTIATE_TEST_SUITE_P(Pay, Bomb,
                         ::testing::Values(PayCase{"Stored", 0, 2, 0, 1, true},
                                           PayCase{"Coins", 45, 0, 5, 0, true},
                                           PayCase{"Short", 39, 0, 39, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BombEdge, WithOnlyTheSwapCardOpenDoesNothing) {
    BoostGame g({TwoOpen()});
    g.Own(500, 0, 0, 2);
    g.Start();
    // Closing both leaves the swap card as the only open one, which the bomb must not pick. Bombs
    // and coins are at hand, so a lack of payment cannot be the reason nothing happens.
    g.Board(1).CloseCard(false);
    g.Board(2).CloseCard(false);
    const TableState before = Capture(g.s());
    g.b().bomb->OnBoostUsedOnCard.Subscribe([](Card&) { ADD_FAILURE() << "a card was bombed"; });
    g.UseBomb();
    EXPECT_EQ(Capture(g.s()), before);
    EXPECT_EQ(g.Items(ItemType::Bomb), 2);
    EXPECT_EQ(g.Coins(), 500);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
}

// A bombed key whose locks hold the only playable card: the locks open before the level-end
// check, so the level goes on.
TEST(BombEdge, BombedKeyOpensItsLocksBeforeTheLevelEndCheck) {
    int keyBombed = 0;
    // Which card the bomb picks depends on the seed, so several are tried and only runs that hit
    // the key are judged.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        LevelSpec l;
        CardSpec key = CardSpec(1).At(-2, 3).Open().Value(Suit::Hearts, 5);
        key.data.lockStatus = CardLockStatus::Key;
        key.data.keyLockColor = KeyLockColor::Red;
        // The two is the one card that fits the ace, and the red lock holds it. Were the level end
        // checked before the lock opened, the nine and an empty stock would leave no move and the
        // level would be lost.
        l.cards = {key, CardSpec(2).At(2, 3).Open().Value(Suit::Hearts, 2).Padlock(KeyLockColor::Red),
                   CardSpec(3).At(6, 3).Open().Value(Suit::Spades, 9)};
        l.swaps = 1;  // the start card is the only one: the stock is empty
        l.startSwapCard = AceOfClubs;
        BoostGame g({LevelDefinition(l)}, seed);
        g.Own(0, 0, 0, 1);
        g.Start();
        g.UseBomb();
        if (g.game->BoardCard(1)) continue;  // another card was chosen
        ++keyBombed;
        EXPECT_EQ(g.Board(2).GetCardData().lockStatus, CardLockStatus::Unlocked);
        // The message is built only when the check fails, that is when result() holds a value to
        // dereference.
        EXPECT_FALSE(g.game->result().has_value()) << "seed " << seed << ": " << *g.game->result();
        EXPECT_EQ(GameManager::GameState(), GameState::Playing);
        g.Tap(2);
        EXPECT_FALSE(g.game->BoardCard(2));
    }
    // Fails if no seed hit the key; otherwise the loop could pass without having checked anything.
    EXPECT_GT(keyBombed, 0);
}

// An armed clickable booster takes the next tapped card; the board never sees it and the undo
// history is cleared.
class ArmedBooster : public ClickableBooster {
public:
    std::vector<Card*> taken;
    // Arms the booster; CardClicked disarms it again, so it takes a single tap.
    void UseBoost() override { wasClicked_ = true; }
    bool CardClicked(Card& card) override {
        taken.push_back(&card);
        wasClicked_ = false;
        return true;
    }
};

TEST(ClickableBoosters, ArmedBoosterTakesTheTapAndClearsTheHistory) {
    LevelSpec l;
    l.cards = {CardSpec(1).At(-2, 3).Open().Value(Suit::Hearts, 2),
               CardSpec(2).At(2, 3).Open().Value(Suit::Hearts, 3)};
    l.swaps = 3;
    l.startSwapCard = AceOfClubs;
    BoostGame g({LevelDefinition(l)});
    g.Start();
    auto& booster = g.s().gameManager->gameObject().AddComponent<ArmedBooster>();
    g.s().gameManager->clickableBoosters = {&booster};
    g.Draw();
    ASSERT_EQ(g.b().undo->Moves().size(), 1u);
    booster.UseBoost();
    g.Tap(1);
    EXPECT_EQ(booster.taken, std::vector<Card*>{&g.Board(1)});
    EXPECT_TRUE(g.b().undo->Moves().empty());
    EXPECT_FALSE(g.b().undo->CanPress());
    g.Tap(1);  // disarmed: the tap goes to the board
    // Only the booster's count is checked: the level fixes the start card but not the drawn one,
    // so whether the two can be played here is open.
    EXPECT_EQ(booster.taken.size(), 1u);
}

}  // namespace
