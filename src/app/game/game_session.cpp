#include "app/game/game_session.h"

#include <algorithm>
#include <filesystem>

#include "app/game/auto_play_driver.h"
#include "core/game_manager.h"
#include "core/game_scenes.h"
#include "core/level_flow_ports.h"
#include "core/ui_manager.h"
#include "persistence/save_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/services/data_folder.h"
#include "platform/services/log.h"
#include "scenes/game_run.h"

using Orvane::Services::Log;

GameSession::GameSession(Options options) : options_(std::move(options)) {
    GameRun::Options run;
    run.levels = options_.levels;
    run.spiderData = options_.spiderData;
    run.goalData = options_.goalData;
    run.seed = options_.seed;
    run.dataDir =
        options_.dataDir.empty() ? Orvane::Services::DataFolder::Default().string() : options_.dataDir;
    run.soundService = true;
    run.scenes = true;
    run.guest = options_.guest;  // splash, quest map and the curtain; a level's way home is the map
    run.scene.look = true;       // the window shows the game's drawn look and the real dialogs
    run.onSceneBuilt = [this](GameSceneObjects&) {
        if (options_.autoplayMoves <= 0) return;
        auto& player = Engine::GameObject::Create("AutoPlayer").AddComponent<AutoPlayDriver>();
        player.scene = &run_->scene();
        player.movesLeft = options_.autoplayMoves;
    };
    run_ = std::make_unique<GameRun>(std::move(run));
}

GameSession::~GameSession() = default;

bool GameSession::preferencesOk() const {
    return run_->preferencesOk();
}

const GameSceneObjects& GameSession::scene() const {
    return run_->scene();
}

const QuestMapObjects& GameSession::questMap() const {
    return run_->questMap();
}

void GameSession::Choose() {
    const int count = static_cast<int>(options_.levels.size());
    SaveController& save = *run_->saveController();
    const SaveData& inProgress = save.SaveData();
    const int unlocked = std::clamp(save.playerData.progressData.unlockedLevel, 0, std::max(0, count - 1));
    level_ = options_.level ? std::clamp(*options_.level, 0, std::max(0, count - 1)) : unlocked;
    options_.level.reset();  // asked for once: later levels follow the player's progress
    // A level left in progress comes back as it was, unless another level was asked for.
    resume_ = inProgress.SaveAvailable() && inProgress.levelID == level_;
}

void GameSession::Start() {
    if (!options_.level) {
        // The whole game from its first scene: the splash decides between the map and level 0.
        Engine::World::Current().sceneManager().LoadScene(SplashSceneName);
        return;
    }
    Choose();
    UIManager::LevelToLoad = level_;
    UIManager::LoadFromSave = resume_;
    Log::Info(std::string(resume_ ? "Resuming level " : "Starting level ") + std::to_string(level_ + 1));
    // The scene changes at the end of the frame, so a dialog's button may ask for it.
    Engine::World::Current().sceneManager().LoadScene(GameSceneName);
}

bool GameSession::LevelReady() const {
    return run_->scene().gameManager && GameManager::GameState() == GameState::Playing;
}
