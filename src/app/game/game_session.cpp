#include "app/game/game_session.h"

#include <algorithm>
#include <filesystem>

#include "app/game/auto_play_driver.h"
#include "core/audio_manager_sound.h"
#include "core/board_ports.h"
#include "core/game_manager.h"
#include "core/hint_manager.h"
#include "core/level_flow_ports.h"
#include "core/level_order.h"
#include "core/ui_manager.h"
#include "persistence/save_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/services/clock.h"
#include "platform/services/data_folder.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"
#include "platform/services/random_service.h"
#include "platform/services/sqlite_preferences_store.h"
#include "scenes/boost_scene.h"
#include "scenes/game_look.h"
#include "scenes/sound_service_builder.h"
#include "shell/audio_manager.h"
#include "shell/settings.h"

using Orvane::Services::Log;

// The level driver's music over the sound service.
class GameSession::Music : public IGameMusic {
public:
    void PlayMusic(const std::string& clip) override {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(clip, true, true);
    }
    void StopMusic() override {
        if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic(true);
    }
    void StopSecondSfxLayer() override {
        if (AudioManager* audio = AudioManager::Instance()) audio->StopSFXLayer2();
    }
};

// Until the quest map exists, leaving a level for the map starts the player's next level.
class GameSession::NextLevel : public ISceneLoader {
public:
    explicit NextLevel(GameSession& session) : session_(session) {}
    void LoadQuestMap() override { session_.Start(); }

private:
    GameSession& session_;
};

GameSession::GameSession(Options options) : options_(std::move(options)) {
    std::filesystem::path folder =
        options_.dataDir.empty() ? Orvane::Services::DataFolder::Default() : std::filesystem::path(options_.dataDir);
    Orvane::Services::DataFolder::Ensure(folder);
    store_ = std::make_unique<Orvane::Services::SqlitePreferencesStore>(folder / "prefs.db");
    prefs_ = std::make_unique<Orvane::Services::ScopedPlayerPrefs>(*store_);
    if (options_.seed)
        Orvane::Services::RandomService::Current().Seed(*options_.seed);
    else
        Orvane::Services::RandomService::Current().SeedFromClock(Orvane::Services::Clock::Current());

    // A fresh process has the game's statics at rest.
    GameManager::WriteGameStateDirect(GameState::Idle);
    GameManager::LevelID = 0;
    HintManager::LastHintTime = 0;
    UIManager::LoadFromSave = false;
    UIManager::WasLevelCompleted = false;
    UIManager::ResetLevelBoosters();

    // The long-lived managers, kept across scene loads: the player record and the sound service.
    Engine::GameObject& root = Engine::GameObject::Create("RootManagers");
    root.SetActive(false);
    save_ = &root.AddComponent<SaveController>();
    BuildSoundService(root);
    Engine::GameObject::DontDestroyOnLoad(root);
    root.SetActive(true);
    sound_ = std::make_unique<AudioManagerSound>();
    music_ = std::make_unique<Music>();
    next_ = std::make_unique<NextLevel>(*this);
    BoardPorts::sound = sound_.get();
    BoardPorts::record = save_;
    Settings::RestoreState();

    Engine::GameObject& order = Engine::GameObject::Create("LevelOrder");
    order.SetActive(false);
    order.AddComponent<LevelOrder>().levels = options_.levels;
    Engine::GameObject::DontDestroyOnLoad(order);
    order.SetActive(true);

    // The window shows the real dialogs around a level.
    BoostScene::realDialogs = true;
    Engine::World::Current().sceneManager().Register(GameSceneName, [this](Engine::Scene& scene) {
        scene_ = BuildGameScene(scene, [this](GameSceneObjects& objects) {
            ApplyGameLook(objects, {objects.scoresUI, objects.coinsUI, objects.comboBar});
            if (objects.gameManager) {
                objects.gameManager->music = music_.get();
                objects.gameManager->sceneLoader = next_.get();
            }
            scene_ = objects;
            if (options_.autoplayMoves > 0) {
                auto& player = Engine::GameObject::Create("AutoPlayer").AddComponent<AutoPlayDriver>();
                player.scene = &scene_;
                player.movesLeft = options_.autoplayMoves;
            }
        });
    });
}

GameSession::~GameSession() {
    if (BoardPorts::sound == sound_.get()) BoardPorts::sound = nullptr;
    if (BoardPorts::record == save_) BoardPorts::record = nullptr;
}

bool GameSession::preferencesOk() const { return store_ && store_->ok(); }

void GameSession::Choose() {
    const int count = static_cast<int>(options_.levels.size());
    const SaveData& inProgress = save_->SaveData();
    const int unlocked = std::clamp(save_->playerData.progressData.unlockedLevel, 0, std::max(0, count - 1));
    level_ = options_.level ? std::clamp(*options_.level, 0, std::max(0, count - 1)) : unlocked;
    options_.level.reset();  // asked for once: later levels follow the player's progress
    // A level left in progress comes back as it was, unless another level was asked for.
    resume_ = inProgress.SaveAvailable() && inProgress.levelID == level_;
}

void GameSession::Start() {
    Choose();
    UIManager::LevelToLoad = level_;
    UIManager::LoadFromSave = resume_;
    Log::Info(std::string(resume_ ? "Resuming level " : "Starting level ") + std::to_string(level_ + 1));
    // The scene changes at the end of the frame, so a dialog's button may ask for it.
    Engine::World::Current().sceneManager().LoadScene(GameSceneName);
}

bool GameSession::LevelReady() const { return scene_.gameManager && GameManager::GameState() == GameState::Playing; }
