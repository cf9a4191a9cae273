// Undo across the record and across attempts, through the real Game scene: what a taken-back
// move leaves in the player record, a card that must never lie in two places, and a history
// that begins empty with every attempt.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/continue_playing.h"
#include "persistence/player_data_json.h"
#include "platform/services/player_prefs.h"
#include "support/boost_game.h"
#include "support/fixture_levels.h"

using namespace Harness;

namespace {

// One two on the ace: the first play clears the board.
LevelDefinition OnePlayWin() {
    LevelSpec l;
    l.cards = {CardSpec(1).Open().Value(Suit::Hearts, 2)};
    l.swaps = 3;
    l.startSwapCard = AceOfClubs;
    return l;
}

// After the two only a padlocked card is left and the stock is empty: the play loses.
LevelDefinition OnePlayLoss() {
    LevelSpec l;
    l.cards = {CardSpec(1).Open().Value(Suit::Hearts, 2),
               CardSpec(2).Open().Value(Suit::Diamonds, 9).Padlock()};
    l.swaps = 1;  // the start swap card is the stock's only card
    l.startSwapCard = AceOfClubs;
    return l;
}

// The level in progress as the store holds it now.
SaveData StoredLevel() {
    return DeserializePlayerData(Orvane::Services::PlayerPrefs::GetString("pd")).saveData;
}

std::vector<std::int32_t> Ids(const std::vector<CardData>& cards) {
    std::vector<std::int32_t> ids;
    for (const CardData& c : cards) ids.push_back(c.cardID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::int32_t> Ids(const std::vector<Card*>& cards) {
    std::vector<std::int32_t> ids;
    for (const Card* c : cards) ids.push_back(c->GetCardData().cardID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A draw taken back leaves the stored level without the drawn card, also once it has landed.
TEST(UndoRecord, UndoneDrawIsGoneFromTheStoredLevel) {
    BoostGame g({Covering()});
    g.Own(0, 2);
    g.Start();
    const SaveData before = StoredLevel();
    g.Draw();
    ASSERT_EQ(StoredLevel().swapsRemaining, before.swapsRemaining - 1);
    g.Undo();
    const SaveData after = StoredLevel();
    EXPECT_EQ(Ids(after.activeCards), Ids(before.activeCards));
    EXPECT_EQ(Ids(after.activeCards), Ids(g.s().cardPool->ActiveCards));
    EXPECT_EQ(after.swapsRemaining, before.swapsRemaining);
    EXPECT_EQ(after.swapCard, before.swapCard);
}

// Play, store, take back, draw, undo, undo: the card is back in the slot and nowhere else, in
// the scene and in the stored level, and further undos list it once.
TEST(UndoRecord, TakenBackCardReturnsToTheSlotOnly) {
    BoostGame g({Covering()}, 5, true);
    g.Own(0, 10);
    g.Start();
    g.Tap(1);   // the two of hearts onto the ace
    g.Store();  // the two into the slot, a card drawn in its place
    g.Store();  // the two taken back
    g.Draw();
    g.Undo();  // the draw
    g.Undo();  // the take: the two is in the slot again
    Card* stored = g.s().storage->storageCard;
    ASSERT_TRUE(g.s().storage->IsCardStored());
    ASSERT_EQ(stored->GetCardData().cardStats, (CardStats{Suit::Hearts, 2}));
    const auto& active = g.s().cardPool->ActiveCards;
    EXPECT_EQ(std::count(active.begin(), active.end(), stored), 0);
    const SaveData level = StoredLevel();
    ASSERT_TRUE(level.storageCardData);
    EXPECT_EQ(level.storageCardData->cardStats, stored->GetCardData().cardStats);
    EXPECT_EQ(std::count_if(level.activeCards.begin(), level.activeCards.end(),
                            [&](const CardData& c) { return c.cardID == stored->GetCardData().cardID; }),
              0);
    g.Undo();  // the store: the two is the swap card again
    g.Undo();  // the play: the two is back on the board
    EXPECT_TRUE(g.game->BoardCard(1));
    EXPECT_FALSE(g.s().storage->IsCardStored());
}

// Nothing of a finished attempt can be taken back in the next one: the tap that ends a level
// is no move of it, and every new attempt starts with an empty history.
TEST(UndoRecord, EveryAttemptStartsWithAnEmptyHistory) {
    struct Case {
        const char* name;
        LevelDefinition level;
        std::function<void(BoostGame&)> nextAttempt;
    };
    const std::vector<Case> cases = {
        {"won, then replayed", OnePlayWin(), [](BoostGame& g) { g.s().gameManager->ReplayLevel(); }},
        {"lost, then replayed", OnePlayLoss(), [](BoostGame& g) { g.s().gameManager->ReplayLevel(); }},
        {"lost, then continued", OnePlayLoss(),
         [](BoostGame& g) { g.s().gameManager->GetContinuePlaying().ContinueWithAd(); }},
        {"won, then started again from the map", OnePlayWin(), [](BoostGame& g) { g.game->StartLevel(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoostGame g({c.level});
        g.Own(500, 0);
        g.Start();
        g.Tap(1);
        ASSERT_TRUE(g.game->result().has_value());
        EXPECT_TRUE(g.b().undo->Moves().empty());
        c.nextAttempt(g);
        g.game->RunUntilSettled();
        ASSERT_EQ(GameManager::GameState(), GameState::Playing);
        EXPECT_TRUE(g.b().undo->Moves().empty());
        EXPECT_FALSE(g.b().undo->CanPress());
        const std::int32_t coins = g.Coins();
        g.Undo();  // nothing to take back, nothing paid
        EXPECT_EQ(g.Coins(), coins);
    }
}

}  // namespace
