// Coins, score, stars and item counts stop at the top of their range instead of overflowing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "core/game_manager.h"
#include "core/level_definition.h"
#include "core/scores_controller.h"
#include "core/ui_manager.h"
#include "persistence/progress_data.h"
#include "persistence/save_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"
#include "services/in_game_shop.h"

namespace {

// The two ends of the 32-bit range: one step past either would wrap without a stop.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// Drives a scores controller and a shop that pay into one save controller, with a level running
// and coins doubled.
class GrowingCountsTest : public ::testing::Test {
protected:
    // The boosters and the game state are statics that outlive the world, so they are set here and
    // put back in the destructor.
    GrowingCountsTest() {
        UIManager::ResetLevelBoosters();
        UIManager::DoubleCoins = true;
        GameManager::WriteGameStateDirect(GameState::Playing);
        save = &Engine::GameObject::Create("managers").AddComponent<SaveController>();
        auto& obj = Engine::GameObject::Create("level");
        scores = &obj.AddComponent<ScoresController>();
        shop = &obj.AddComponent<InGameShop>();
        scores->saveController = save;
        run.Frame();
        level.cards.resize(28);
        level.swapsRemaining = 10;
        scores->StartNewLevel(level);
    }
    ~GrowingCountsTest() override {
        UIManager::ResetLevelBoosters();
        GameManager::WriteGameStateDirect(GameState::Idle);
    }

    // Members are built from top to bottom and destroyed in reverse: the preferences are in place
    // before the world and outlast it, and the runner needs the world it refers to.
    Orvane::Services::ScopedPlayerPrefs prefs;
    Orvane::Services::LogCapture log;
    Engine::World world;
    Engine::HeadlessRunner run{world};
    LevelDefinition level;
    SaveController* save = nullptr;
    ScoresController* scores = nullptr;
    InGameShop* shop = nullptr;
};

TEST_F(GrowingCountsTest, TheWalletStopsAtTheTopWhicheverWayCoinsCome) {
    const struct {
        const char* door;
        std::function<void()> add;
        bool counted;  // also by the level's own count, which plays without the record keep
    } doors[] = {
        {"a play", [&] { scores->CardClickCompleted({}); }, true},
        {"a combo award", [&] { scores->Award(50); }, true},
        {"the level-end tally", [&] { scores->LevelCompleted(10); }, true},
        {"the coin offer's ad", [&] { shop->AddCoins(InGameShop::RewardedCoins); }, false},
    };
    for (const auto& d : doors) {
        SCOPED_TRACE(d.door);
        scores->saveController = save;
        // One below the top, so a gain of 1 just reaches Max and a larger one would wrap if the
        // addition did not stop.
        scores->SetCoins(Max - 1);
        d.add();
        EXPECT_EQ(save->playerData.Coins(), Max);
        if (!d.counted) continue;
        EXPECT_EQ(scores->coins, Max);
        // With no record attached the level's own count has to stop by itself. The pointer is put
        // back at the head of the loop for the next door.
        scores->saveController = nullptr;
        scores->coins = Max - 1;
        d.add();
        EXPECT_EQ(scores->coins, Max) << "without the record";
    }
}

TEST_F(GrowingCountsTest, TheScoreAndALevelsEarningsStopAtTheTop) {
    // The score starts 50 below the top, so the play must earn at least 50 for the next check to
    // hold.
    scores->LoadLevel(level, 0, Max - 50, false, false);
    scores->CardClickCompleted({});
    EXPECT_EQ(scores->Score(), Max);
    scores->Award(Max);
    const LevelResult result = scores->LevelCompleted(Max);  // a stock beyond any level's
    EXPECT_EQ(scores->Score(), Max);
    EXPECT_EQ(result.coinsEarned, Max);
    EXPECT_EQ(result.levelReward, Max);
    // Both parts are already Max, so their sum has to stop as well.
    EXPECT_EQ(result.totalCoins(), Max);
    EXPECT_EQ(save->playerData.Coins(), Max);
}

TEST(GrowingCountsInTheRecordTest, StarsLevelsAndItemCountsStopAtTheEndsOfTheRange) {
    ProgressData progress;
    // Max + 3 passes the top at the second entry, before the last is added.
    progress.LoadData({Max, 3, Max}, 2);
    EXPECT_EQ(progress.GetTotalStars(), Max);
    // LoadData keeps negative stars as they are, so the sum can also run off the lower end.
    progress.LoadData({Min, -3}, 2);
    EXPECT_EQ(progress.GetTotalStars(), Min);
    // Completing a level unlocks the next, and Max + 1 does not exist.
    progress.LevelCompleted(Max, 3);
    EXPECT_EQ(progress.unlockedLevel, Max);

    ItemStorage storage;
    storage.Init();
    storage.Add(ItemType::Undo, Max);
    storage.Add(ItemType::Undo, 1);
    storage.Add(ItemType::Joker, Min);
    storage.Add(ItemType::Joker, -1);
    EXPECT_EQ(storage.Get(ItemType::Undo), Max);
    EXPECT_EQ(storage.Get(ItemType::Joker), Min);
}

}  // namespace
