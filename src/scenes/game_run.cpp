#include "scenes/game_run.h"

#include <filesystem>

#include "core/audio_manager_sound.h"
#include "core/board_ports.h"
#include "core/game_manager.h"
#include "core/hint_manager.h"
#include "core/level_flow_ports.h"
#include "core/level_flow_stand_ins.h"
#include "core/level_order.h"
#include "core/ui_manager.h"
#include "persistence/cloud_upload_stand_in.h"
#include "persistence/loading_screen.h"
#include "persistence/save_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/services/clock.h"
#include "platform/services/data_folder.h"
#include "platform/services/localization.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"
#include "platform/services/random_service.h"
#include "platform/services/sqlite_preferences_store.h"
#include "progression/quest_map.h"
#include "scenes/sound_service_builder.h"
#include "shell/audio_manager.h"
#include "shell/settings.h"

// The level driver's music over the sound service; quiet while there is none.
class GameRun::Music : public IGameMusic {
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

// Leaving a level for the map goes through the curtain.
class GameRun::MapLoader : public ISceneLoader {
public:
    void LoadQuestMap() override {
        if (LoadingScreen* loading = LoadingScreen::Instance()) loading->LoadScene(GameScene::QuestMap);
    }
};

GameRun::GameRun(Options options) : _options(std::move(options)) {
    OpenPreferences();
    auto& random = Orvane::Services::RandomService::Current();
    if (_options.seed)
        random.Seed(*_options.seed);
    else
        random.SeedFromClock(Orvane::Services::Clock::Current());

    // A run starts with the game's statics at rest, as a fresh process has them.
    GameManager::WriteGameStateDirect(GameState::Idle);
    GameManager::LevelID = 0;
    HintManager::LastHintTime = 0;
    UIManager::LevelToLoad = 0;
    UIManager::LoadFromSave = false;
    UIManager::WasLevelCompleted = false;
    UIManager::ResetLevelBoosters();
    UIManager::Replay = false;
    QuestMap::ResetRun();

    // The dialogs show term keys; without the table a player would read "Alert/AdCancel".
    if (Orvane::Services::Localization::language().empty() && !Orvane::Services::Localization::Load("en"))
        Orvane::Services::Log::Error("The game's texts could not be loaded; dialogs show their term keys");

    BuildManagers();

    // The level list lives in the first scene of a run, which survives scene loads.
    Engine::GameObject& order = Engine::GameObject::Create("LevelOrder");
    order.SetActive(false);
    auto& levelOrder = order.AddComponent<LevelOrder>();
    levelOrder.levels = _options.levels;
    levelOrder.spiderData = _options.spiderData;
    levelOrder.goalData = _options.goalData;
    Engine::GameObject::DontDestroyOnLoad(order);
    order.SetActive(true);

    GameSceneOptions scene = _options.scene;
    scene.music = _music.get();
    scene.leaderboard = _leaderboard;
    if (_options.scenes) RegisterStartScenes();
    scene.sceneLoader = _options.questMap ? _options.questMap
                        : _mapLoader      ? static_cast<ISceneLoader*>(_mapLoader.get())
                                          : _sceneLoader;
    scene.beforeWake = [this](GameSceneObjects& objects) {
        _scene = objects;
        if (_options.onSceneBuilt) _options.onSceneBuilt(objects);
    };
    Engine::World::Current().sceneManager().Register(GameSceneName, [this, scene](Engine::Scene& s) {
        _map = {};
        _scene = BuildGameScene(s, scene);
        _built = true;
    });
}

GameRun::~GameRun() {
    // The world may outlive the run (the game's does): its record must not reach the cloud
    // stand-in that goes with the run.
    if (_save && _saveLife.Alive()) _save->cloudSave = nullptr;
    BoardPorts::sound = _previousSound;
}

void GameRun::RegisterStartScenes() {
    _mapLoader = std::make_unique<MapLoader>();
    auto& scenes = Engine::World::Current().sceneManager();
    // Another scene leaves no Game scene behind to read.
    scenes.Register(SplashSceneName, [this](Engine::Scene&) {
        _scene = {};
        _built = false;
        BuildSplashScene(*_loading, _save, _options.guest);
    });
    scenes.Register(QuestMapSceneName, [this](Engine::Scene&) {
        _scene = {};
        _built = false;
        _map = BuildQuestMapScene(*_loading, _save);
    });
}

void GameRun::OpenPreferences() {
    if (_options.dataDir.empty()) {
        _prefs = std::make_unique<Orvane::Services::ScopedPlayerPrefs>();
        return;
    }
    const std::filesystem::path folder(_options.dataDir);
    Orvane::Services::DataFolder::Ensure(folder);
    _store = std::make_unique<Orvane::Services::SqlitePreferencesStore>(folder / "prefs.db");
    _prefs = std::make_unique<Orvane::Services::ScopedPlayerPrefs>(*_store);
}

bool GameRun::preferencesOk() const {
    return !_store || _store->ok();
}

void GameRun::BuildManagers() {
    // Kept across scene loads: the player record, the stand-ins of the services that cannot
    // be reached from here (leaderboard, the map's scene load, the cloud) and the sound service.
    Engine::GameObject& root = Engine::GameObject::Create("RootManagers");
    root.SetActive(false);
    if (_options.playerRecord) {
        _save = &root.AddComponent<SaveController>();
        _saveLife = _save->GetLifetime();
        _cloud = std::make_unique<RecordingCloudUpload>();
        _save->cloudSave = _cloud.get();
    }
    _leaderboard = &root.AddComponent<RecordingLeaderboard>();
    _sceneLoader = &root.AddComponent<RecordingSceneLoader>();
    if (_options.soundService) BuildSoundService(root);
    if (_options.scenes) _loading = &BuildLoadingScreen(root);
    Engine::GameObject::DontDestroyOnLoad(root);
    root.SetActive(true);

    _music = std::make_unique<Music>();
    _previousSound = BoardPorts::sound;
    if (_options.soundEffects) {
        BoardPorts::sound = _options.soundEffects;
    } else if (_options.soundService) {
        _serviceSound = std::make_unique<AudioManagerSound>();
        BoardPorts::sound = _serviceSound.get();
    }
    if (_options.soundService) Settings::RestoreState();
}
