/*
 * Checks the slot that keeps one card aside: a tap stores the swap card and draws a new one, and
 * the next tap brings the stored card back as the swap card. Each test builds a scene with deck,
 * pool, undo list, log and events. Card data, events and undo moves are checked right after the
 * tap, as they change at once; positions and hidden cards are checked after the flight. The other
 * cases cover refusals, a card caught in flight, a newly loaded level and the unlocking of the
 * slot.
 */
#include <gtest/gtest.h>

#include "cards_scene.h"
#include "core/board_ports.h"
#include "core/ui_manager.h"

namespace {

using cards_test::CardsScene;
using Events = std::vector<std::string>;
// Seconds allowed for a flight to or from the slot; the tests wait 0.05 longer so that the landing
// is over.
constexpr float kSlotFlight = 0.9f;

struct RecordedSounds : ISoundEffects {
    std::vector<std::string> clips;
    void PlaySFX(std::string_view clip) override { clips.emplace_back(clip); }
};

class StorageCardTest : public ::testing::Test {
protected:
    CardsScene s{{.storageUnlocked = true}};
    RecordedSounds sounds;
    // The scene is built before the port is set, and TearDown clears it while the recorder still
    // exists.
    void SetUp() override { BoardPorts::sound = &sounds; }
    void TearDown() override { BoardPorts::sound = nullptr; }
    void TapSlot() { s.storageButton->OnPointerClick(); }
};

TEST_F(StorageCardTest, StoreThenTakeBackAsSwapCard) {
    Card& stored = s.Deal({Suit::Spades, 5}, 3);
    TapSlot();
    Card* drawn = s.deck->swapCard;
    ASSERT_NE(drawn, &stored);
    EXPECT_TRUE(s.storage->IsCardStored());
    EXPECT_TRUE(stored.GetCardData().isInStorage);
    // Storing costs one card of the stock of 3, because the swap card has to be replaced.
    EXPECT_EQ(s.deck->swapsRemaining, 2);
    EXPECT_EQ(s.events, (Events{"OnCardSwapStarted 2", "OnCardSwapComplete", "OnCardPlaced"}));
    ASSERT_EQ(s.undo.moves.size(), 1u);  // the store is recorded, the draw it made is not
    EXPECT_EQ(s.undo.moves[0].MoveType, GameMoveType::CardStored);
    EXPECT_EQ(s.undo.moves[0].NewCard, &stored);
    EXPECT_TRUE(s.log.Contains("Storing card"));
    EXPECT_EQ(sounds.clips, (std::vector<std::string>{"swapSFX"}));
    // A stored card leaves the active list and counts as despawned, yet it stays visible in the
    // slot.
    EXPECT_EQ(std::count(s.pool->ActiveCards.begin(), s.pool->ActiveCards.end(), &stored), 0);
    EXPECT_EQ(s.pool->DespawnedCards, (std::vector<Card*>{&stored}));
    // The slot hands out the card's own data, not a copy.
    EXPECT_EQ(s.storage->GetStorageCardData(), &stored.GetCardData());

    s.run.Seconds(kSlotFlight + 0.05f);
    EXPECT_EQ(stored.transform().position(), s.storage->SlotPosition());
    EXPECT_TRUE(stored.gameObject().activeSelf());
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);

    // Leaves only what the second tap raises.
    s.events.clear();
    TapSlot();
    EXPECT_TRUE(s.log.Contains("Card is stored, using it"));
    EXPECT_EQ(s.deck->swapCard, &stored);
    EXPECT_FALSE(stored.GetCardData().isInStorage);
    EXPECT_FALSE(s.storage->IsCardStored());
    // Taking a card back holds the game in this state until it lands; storing one has left it in
    // Playing.
    EXPECT_EQ(GameManager::GameState(), GameState::Animating);
    EXPECT_EQ(s.events, (Events{"OnCardTaken"}));
    ASSERT_EQ(s.undo.moves.size(), 2u);
    EXPECT_EQ(s.undo.moves[1].MoveType, GameMoveType::StorageCardTaken);
    EXPECT_EQ(s.undo.moves[1].OldSwapCard, drawn);

    s.run.Seconds(kSlotFlight + 0.05f);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(stored.transform().position(), s.deck->SwapCardPosition());
    EXPECT_FALSE(drawn->gameObject().activeSelf());  // retired under the returning card
    // The list still holds the stored card although it is the swap card again; the card it
    // replaced is added behind it.
    EXPECT_EQ(s.pool->DespawnedCards, (std::vector<Card*>{&stored, drawn}));
    // No card value was lost or doubled on the way through the slot.
    EXPECT_EQ(s.ValuesEverywhere(), cards_test::SortedValues(cards_test::AllValues()));
}

TEST_F(StorageCardTest, RefusedStoresLeaveEverythingAsItWas) {
    const struct {
        const char* name;
        CardStats swap;
        int stock;
        const char* line;
    } cases[] = {
        {"joker", {Suit::Joker, 1}, 3, "Can't store Joker"},
        {"empty stock", {Suit::Hearts, 9}, 0, "Can't store card: the stock is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per row, so that no row sees what another left behind.
        CardsScene scene{{.storageUnlocked = true}};
        RecordedSounds heard;
        BoardPorts::sound = &heard;
        Card& swap = scene.Deal(c.swap, c.stock);
        scene.storageButton->OnPointerClick();
        EXPECT_TRUE(scene.log.Contains(c.line));
        EXPECT_FALSE(scene.storage->IsCardStored());
        EXPECT_EQ(scene.deck->swapCard, &swap);
        EXPECT_FALSE(swap.GetCardData().isInStorage);
        EXPECT_EQ(scene.deck->swapsRemaining, c.stock);
        EXPECT_TRUE(scene.undo.moves.empty());
        EXPECT_TRUE(scene.events.empty());
        EXPECT_TRUE(heard.clips.empty());
        // The row's recorder is about to go out of scope, so the port returns to the fixture's.
        BoardPorts::sound = &sounds;
    }
    // Outside play the slot does nothing at all.
    s.Deal({Suit::Hearts, 9}, 3);
    GameManager::WriteGameStateDirect(GameState::Idle);
    // Dealing may have written lines; after this even a refusal message would fail the test.
    s.log.Clear();
    sounds.clips.clear();
    TapSlot();
    EXPECT_FALSE(s.storage->IsCardStored());
    EXPECT_TRUE(s.log.lines().empty());
    EXPECT_TRUE(sounds.clips.empty());
}

TEST_F(StorageCardTest, ACardStoredWhileItStillFliesOntoThePileEndsInTheSlot) {
    Card& first = s.Deal({Suit::Spades, 5}, 3);
    Card& six = s.Place(0, true, CardStats{Suit::Hearts, 6});
    s.Place(1, true, CardStats{Suit::Hearts, 7});  // the level goes on after the play
    // The six goes onto the five and becomes the swap card at once, while its flight has only
    // begun.
    six.gameObject().GetComponent<Engine::TapTarget>()->ReceiveTap();
    ASSERT_EQ(s.deck->swapCard, &six);
    // Few enough frames to tap the slot in mid-flight.
    s.run.Frames(5);
    TapSlot();
    EXPECT_TRUE(six.GetCardData().isInStorage);
    s.run.Seconds(kSlotFlight + 0.05f);
    EXPECT_EQ(six.transform().position(), s.storage->SlotPosition());
    // The five must still be hidden, although the six never comes to rest on top of it.
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_TRUE(six.gameObject().activeSelf());
}

TEST_F(StorageCardTest, ALoadedLevelEmptiesTheSlotAndHidesItsCard) {
    Card& stored = s.Deal({Suit::Spades, 5}, 3);
    TapSlot();
    s.run.Seconds(kSlotFlight + 0.05f);
    // Stands for a level load, without building one.
    s.board->OnLevelLoaded.Raise();
    EXPECT_FALSE(s.storage->IsCardStored());
    EXPECT_FALSE(stored.gameObject().activeSelf());
    EXPECT_EQ(s.storage->GetStorageCardData(), nullptr);
    // No longer in use: recycling may now take it back.
    EXPECT_EQ(s.pool->ResetDespawnedCards(1), 1);
    EXPECT_TRUE(s.pool->DespawnedCards.empty());
}

TEST(StorageUnlockTest, FirstStartOfTheSlotsLevelUnlocksItForGoodAndMovesTheStock) {
    // Keeps the preferences this test writes away from others.
    Orvane::Services::ScopedPlayerPrefs prefs;
    // Matches the unlocked level of the scene below. It is static, so it goes back to 0 before the
    // second scene.
    UIManager::LevelToLoad = 4;
    {
        CardsScene s{{.unlockedLevel = 4}};
        EXPECT_TRUE(s.log.Contains("Storage card: False"));
        EXPECT_TRUE(s.log.Contains("Storage card unlocked: returning user"));
        EXPECT_TRUE(s.storage->IsUnlocked());
        EXPECT_EQ(s.deck->transform().localPosition.x, s.deck->newDeckPos);
        // The offsets hold both layouts: y applies with the slot unlocked, x while it is locked.
        EXPECT_EQ(s.deck->swapPosScale(), s.deck->swapPosOffsets.y);
        // The saved 1 is what makes the unlocking last beyond this scene.
        EXPECT_EQ(s.prefs.store().GetInt("storageCard"), 1);
    }
    UIManager::LevelToLoad = 0;
    {
        CardsScene locked;
        EXPECT_FALSE(locked.storage->IsUnlocked());
        EXPECT_EQ(locked.deck->swapPosScale(), locked.deck->swapPosOffsets.x);
    }
}

}  // namespace
