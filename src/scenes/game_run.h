#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/level_definition.h"
#include "core/level_goal.h"
#include "core/spider_data.h"
#include "platform/engine/lifetime.h"
#include "scenes/game_scene.h"
#include "scenes/start_scenes.h"

namespace Orvane::Services {
class SqlitePreferencesStore;
class ScopedPlayerPrefs;
}  // namespace Orvane::Services

class ISoundEffects;
class RecordingCloudUpload;
class RecordingLeaderboard;
class RecordingSceneLoader;
class SaveController;

// The composition root of one run, the same for the game in a window and for every headless run
// (the scripted driver, the tests, the simulator): the preferences store, seeded randomness, the
// game's statics at rest, the long-lived managers, the level list and the Game scene registered
// under its name, built by BuildGameScene with the run's services. What differs between runs is
// an option here, never a part wired and then replaced.
class GameRun {
public:
    struct Options {
        std::vector<LevelDefinition> levels;
        SpiderData spiderData{};            // the pack's boss levels and their spider
        LevelGoalData goalData{};           // the pack's goals
        std::optional<std::uint64_t> seed;  // unset: seeded from the clock
        std::string dataDir;                // the preferences store's folder; empty keeps it in memory
        // The player record (the save controller with the cloud upload's stand-in) on the managers.
        bool playerRecord = true;
        // The sound service with its mixer, the player's sound settings and the music; for a run
        // with a sound device. Without it the music port stays quiet.
        bool soundService = false;
        // Where the board's sound effects go; unset: to the sound service when there is one.
        ISoundEffects* soundEffects = nullptr;
        // What leaving a level for the map does while there is no map; unset: the recording
        // stand-in, which only counts (the driver then starts the next level itself).
        ISceneLoader* questMap = nullptr;
        // The whole game: the splash, the quest map and the curtain between scenes; leaving a
        // level then goes to the map through the curtain.
        bool scenes = false;
        // The splash takes its guest path by itself, as soon as it starts.
        bool guest = false;
        // How each Game scene is built (its look, dialog doubles); the run fills in its services.
        GameSceneOptions scene;
        // Runs on every newly built Game scene before its objects wake, after the run's own wiring.
        std::function<void(GameSceneObjects&)> onSceneBuilt;
    };

    explicit GameRun(Options options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    const std::vector<LevelDefinition>& levels() const { return _options.levels; }
    bool preferencesOk() const;
    // The scene last built; empty before the first load.
    const GameSceneObjects& scene() const { return _scene; }
    bool HasScene() const { return _built; }

    // The long-lived managers; the save controller and the cloud only with Options::playerRecord.
    SaveController* saveController() const { return _save; }
    RecordingCloudUpload* cloud() const { return _cloud.get(); }
    RecordingLeaderboard* leaderboard() const { return _leaderboard; }
    RecordingSceneLoader* sceneLoader() const { return _sceneLoader; }
    // With Options::scenes: the curtain and the quest map last built (empty before it is).
    LoadingScreen* loadingScreen() const { return _loading; }
    const QuestMapObjects& questMap() const { return _map; }

private:
    class Music;
    class MapLoader;
    void RegisterStartScenes();
    void OpenPreferences();
    void BuildManagers();

    Options _options;
    std::unique_ptr<Orvane::Services::SqlitePreferencesStore> _store;
    std::unique_ptr<Orvane::Services::ScopedPlayerPrefs> _prefs;
    std::unique_ptr<ISoundEffects> _serviceSound;
    std::unique_ptr<Music> _music;
    std::unique_ptr<RecordingCloudUpload> _cloud;
    ISoundEffects* _previousSound = nullptr;
    SaveController* _save = nullptr;
    Engine::Lifetime _saveLife;
    RecordingLeaderboard* _leaderboard = nullptr;
    RecordingSceneLoader* _sceneLoader = nullptr;
    GameSceneObjects _scene;
    bool _built = false;
    LoadingScreen* _loading = nullptr;
    std::unique_ptr<MapLoader> _mapLoader;
    QuestMapObjects _map;
};
