// Each player action is one whole write of the player record, made when its effect is decided:
// the board, stock, slot, score, coins and items of the action land together, and nothing is
// left to write once its animations have ended.
#include <gtest/gtest.h>

#include <functional>

#include "persistence/player_data_json.h"
#include "platform/services/player_prefs.h"
#include "support/boost_game.h"
#include "support/fixture_levels.h"

using namespace Harness;

namespace {

// A frozen two on the ace with nothing left in the stock, and a three that fits after it.
LevelDefinition FrozenEmptyStock() {
    LevelSpec l;
    l.cards = {CardSpec(1).At(-2, 3).Open().Frozen().Value(Suit::Hearts, 2),
               CardSpec(2).At(2, 3).Open().Value(Suit::Spades, 3)};
    l.swaps = 1;  // the start swap card is the stock's only card
    l.startSwapCard = AceOfClubs;
    return l;
}

// Kings only, on the ace, with one card in the stock: drawing it loses the level.
LevelDefinition LastDrawLoses() {
    LevelSpec l;
    l.cards = {CardSpec(1).Open().Value(Suit::Spades, 13).Padlock(),
               CardSpec(2).Open().Value(Suit::Hearts, 13).Padlock()};
    l.swaps = 2;
    l.startSwapCard = AceOfClubs;
    return l;
}

// One two on the ace: the first play clears the board.
LevelDefinition OnePlayWin() {
    LevelSpec l;
    l.cards = {CardSpec(1).Open().Value(Suit::Hearts, 2)};
    l.swaps = 3;
    l.startSwapCard = AceOfClubs;
    return l;
}

PlayerData Stored() {
    return DeserializePlayerData(Orvane::Services::PlayerPrefs::GetString("pd"));
}

struct ActionCase {
    const char* name;
    LevelDefinition level;
    std::function<void(BoostGame&)> before;
    std::function<void(BoostGame&)> act;  // the input only, without waiting for animations
    bool writtenAtOnce;                   // else when its animation has carried the effect out
    std::function<void(BoostGame&, const PlayerData& stored)> check;
};

void PressOnly(BoostGame& g, Boost* boost) {
    g.Press(boost->boostButton, false);
}

TEST(RecordWrites, EachActionIsOneWholeWrite) {
    static constexpr std::int32_t coins = 500;
    const std::vector<ActionCase> cases = {
        {"play",
         Covering(),
         {},
         [](BoostGame& g) { g.game->TapCard(g.Board(1)); },
         true,
         [](BoostGame& g, const PlayerData& p) {
             EXPECT_EQ(p.saveData.swapCard, (CardStats{Suit::Hearts, 2}));
             EXPECT_EQ(p.saveData.score, g.s().scores->Score());
             EXPECT_GT(p.saveData.score, 0);
         }},
        {"draw",
         Covering(),
         {},
         [](BoostGame& g) { g.game->TapStock(); },
         true,
         [](BoostGame& g, const PlayerData& p) {
             EXPECT_EQ(p.saveData.swapsRemaining, g.Stock());
             EXPECT_EQ(p.saveData.swapCard, g.Swap().GetCardData().cardStats);
             EXPECT_NE(p.saveData.swapCard, AceOfClubs);
         }},
        {"store",
         Covering(),
         {},
         [](BoostGame& g) { g.game->TapStorage(); },
         true,
         [](BoostGame&, const PlayerData& p) {
             ASSERT_TRUE(p.saveData.storageCardData);
             EXPECT_EQ(p.saveData.storageCardData->cardStats, AceOfClubs);
         }},
        {"take back", Covering(), [](BoostGame& g) { g.Store(); }, [](BoostGame& g) { g.game->TapStorage(); },
         true,
         [](BoostGame&, const PlayerData& p) {
             EXPECT_FALSE(p.saveData.storageCardData);
             EXPECT_EQ(p.saveData.swapCard, AceOfClubs);
         }},
        {"undo bought with coins", Covering(), [](BoostGame& g) { g.Tap(1); },
         [](BoostGame& g) { PressOnly(g, g.b().undo); }, true,
         [](BoostGame& g, const PlayerData& p) {
             EXPECT_EQ(p.saveData.swapCard, AceOfClubs);
             EXPECT_EQ(p.storage.items[0], g.Coins());
         }},
        {"joker bought with coins",
         Covering(),
         {},
         [](BoostGame& g) { PressOnly(g, g.b().joker); },
         true,
         [](BoostGame& g, const PlayerData& p) {
             EXPECT_EQ(p.saveData.swapCard.suit, Suit::Joker);
             EXPECT_EQ(p.storage.items[0], coins - g.b().joker->price);
         }},
        {"bomb bought with coins",
         Covering(),
         {},
         [](BoostGame& g) { PressOnly(g, g.b().bomb); },
         false,
         [](BoostGame& g, const PlayerData& p) {
             EXPECT_EQ(p.saveData.activeCards.size(), 5u);  // four board cards and the swap card
             EXPECT_EQ(p.storage.items[0], coins - g.b().bomb->price);
         }},
        {"thaw with an empty stock",
         FrozenEmptyStock(),
         {},
         [](BoostGame& g) { g.game->TapCard(g.Board(1)); },
         false,
         [](BoostGame&, const PlayerData& p) {
             for (const CardData& c : p.saveData.activeCards) EXPECT_FALSE(c.isFrozen) << c.cardID;
         }},
        {"last draw, lost when it lands",
         LastDrawLoses(),
         {},
         [](BoostGame& g) { g.game->TapStock(); },
         false,
         [](BoostGame& g, const PlayerData& p) {
             EXPECT_EQ(g.game->result(), "lost:LastSwap");
             EXPECT_EQ(p.savedLevel, -1);
             EXPECT_FALSE(p.saveData.SaveAvailable());
         }},
        {"winning tap",
         OnePlayWin(),
         {},
         [](BoostGame& g) { g.game->TapCard(g.Board(1)); },
         true,
         [](BoostGame& g, const PlayerData& p) {
             EXPECT_EQ(p.progressData.unlockedLevel, 1);
             EXPECT_EQ(p.progressData.GetStars(0), g.save().playerData.progressData.GetStars(0));
             EXPECT_GE(p.progressData.GetStars(0), 1);
             EXPECT_EQ(p.storage.items[0], g.Coins());
             EXPECT_GT(p.storage.items[0], coins);
             EXPECT_EQ(p.savedLevel, -1);
             EXPECT_FALSE(p.saveData.SaveAvailable());
         }},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoostGame g({c.level}, 5, true);
        g.Own(coins, 0, 0, 0);
        g.Start();
        if (c.before) c.before(g);
        const int writes = g.save().writes();
        const std::int32_t coinsBefore = Stored().storage.items[0];
        c.act(g);
        if (c.writtenAtOnce) {
            EXPECT_EQ(g.save().writes(), writes + 1);
        } else {
            EXPECT_EQ(g.save().writes(), writes);
            EXPECT_EQ(Stored().storage.items[0], coinsBefore);  // the price waits for the effect
        }
        g.Step();
        EXPECT_EQ(g.save().writes(), writes + 1);
        // The write held the whole outcome: saving again has nothing to add.
        g.save().Save(false);
        EXPECT_EQ(g.save().writes(), writes + 1);
        c.check(g, Stored());
    }
}

}  // namespace
