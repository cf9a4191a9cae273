/*
 * Checks the comma-separated list of attempted levels, and the component that adds
 * UIManager::LevelToLoad to the stored list when the board raises OnLevelLoaded.
 */
#include "persistence/local_progress_data.h"

#include <gtest/gtest.h>

#include "core/game_board.h"
#include "core/ui_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/player_prefs.h"

using Orvane::Services::PlayerPrefs;

namespace {

TEST(LocalProgressDataTest, ListParsesAndJoinsDistinctInFirstSeenOrder) {
    EXPECT_EQ(LocalProgressData::Parse(""), std::vector<std::int32_t>{});
    // Empty parts and the part that is not a number are skipped, and the order stays as written.
    EXPECT_EQ(LocalProgressData::Parse("3,,1,x,12,"), (std::vector<std::int32_t>{3, 1, 12}));
    EXPECT_EQ(LocalProgressData::Join({5, 2, 5, 0, 2}), "5,2,0");
}

TEST(LocalProgressDataTest, EveryLevelLoadRecordsTheLevelOnce) {
    Orvane::Services::ScopedPlayerPrefs prefs;
    PlayerPrefs::SetString("attemptedLevels", "1,2");
    Engine::World world;
    Engine::HeadlessRunner run(world);
    auto& board = Engine::GameObject::Create("board").AddComponent<GameBoard>();
    auto& progress = Engine::GameObject::Create("progress").AddComponent<LocalProgressData>();
    progress.gameBoard = &board;
    run.Frame();
    EXPECT_TRUE(progress.WasPlayed(2));
    EXPECT_FALSE(progress.WasPlayed(5));
    UIManager::LevelToLoad = 5;
    board.OnLevelLoaded.Raise();
    // Level 5 is already listed by now, so the second load must leave the text alone.
    board.OnLevelLoaded.Raise();
    EXPECT_EQ(PlayerPrefs::GetString("attemptedLevels"), "1,2,5");
    EXPECT_TRUE(progress.WasPlayed(5));
    // The level to load is static and would carry over into later tests.
    UIManager::LevelToLoad = 0;
}

}  // namespace
