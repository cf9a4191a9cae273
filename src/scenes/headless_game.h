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
#include "platform/engine/input_system.h"
#include "platform/engine/world.h"
#include "scenes/game_run.h"
#include "scenes/game_scene.h"

class Card;
namespace Orvane::Services {
class LogCapture;
}

// The real Game scene on the headless backend: one world with the run the game makes (game_run.h),
// taps through the real input system and a record of the board's, stock's and slot's events and
// of the sound effects. The scripted driver, the test harness and the benchmarks all play through it.
class HeadlessGame {
public:
    struct Options {
        std::vector<LevelDefinition> levels;
        SpiderData spiderData{};   // the pack's boss levels (none by default)
        LevelGoalData goalData{};  // the pack's goals
        std::uint64_t seed = 1;
        std::string dataDir;  // preferences store folder; empty keeps preferences in memory
        int screenWidth = 1080;
        int screenHeight = 1920;
        float dpi = 420;
        bool captureLog = true;  // collect log lines (the console stays quiet)
        // Runs on every newly built Game scene before its objects wake (tests observe it).
        std::function<void(GameSceneObjects&)> onSceneBuilt;
        // The player record (the save controller with the cloud upload) on the managers.
        bool playerRecord = false;
        // The game's drawn look on the interface and the dialogs (GameSceneOptions::look).
        bool look = false;
        // The whole game: the splash, the quest map and the curtain (GameRun::Options::scenes).
        bool scenes = false;
        // Recording doubles for the level driver's dialogs (GameSceneOptions::dialogDoubles).
        std::function<LevelDialogDoors(Engine::GameObject&, IRewardedAds&)> dialogDoubles;
    };

    explicit HeadlessGame(Options options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine::World& world() { return *_world; }
    const std::vector<LevelDefinition>& levels() const { return _run->levels(); }
    bool HasScene() const { return _run->HasScene(); }
    const GameSceneObjects& scene() const { return _run->scene(); }

    // Deals `level` afresh in a newly built Game scene (as choosing it on the map does) and
    // runs until the deal has completed. `difficulty` replaces the level's own for this deal.
    // False when the level index is out of range; nothing changes then.
    bool StartLevel(int level, std::optional<float> difficulty = {});
    // Unlocks the storage slot from the next StartLevel on (as the stored unlock flag does).
    void UnlockStorage();
    // Starts the level saved in the player record as the map does for its pin (no charge), and
    // runs until it is back. False when the record holds no level in progress.
    bool ResumeLevel();
    // The level the map would open after the complete popup's continue: the saved one, else the
    // level after the one just won.
    std::optional<int> LevelAfterQuestMap() const;

    // The long-lived managers; the save controller and the cloud with Options::playerRecord.
    SaveController* saveController() const { return _run->saveController(); }
    RecordingSceneLoader* sceneLoader() const { return _run->sceneLoader(); }
    RecordingLeaderboard* leaderboard() const { return _run->leaderboard(); }
    RecordingCloudUpload* cloud() const { return _run->cloud(); }

    // With Options::scenes: starts the whole game at the splash, as the game does, and runs until
    // the splash has started.
    void Launch();
    LoadingScreen* loadingScreen() const { return _run->loadingScreen(); }
    const QuestMapObjects& questMap() const { return _run->questMap(); }
    // "Splash", "QuestMap" or "Game": the scene that shows now.
    std::string SceneName() const;

    // A board card in play (the swap card excluded), or null.
    Card* BoardCard(std::int32_t cardID) const;
    // Released taps through the input system: on a visible part of the card (its own tap target
    // when none is visible), on the stock's top card back, on the storage slot.
    Engine::TapHit TapCard(const Card& card);
    Engine::TapHit TapStock();
    Engine::TapHit TapStorage();

    void Frames(int n);
    void Advance(float seconds);
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);
    // Nothing tweening or animating (idle loops aside) and the game state not Animating.
    bool IsSettled() const;
    bool RunUntilSettled(float maxSeconds = 30);

    // "OnCorrectCardClicked 12", "OnLevelLost LastSwap", ... since the last take.
    std::vector<std::string> TakeEvents();
    // Log texts since the last take.
    std::vector<std::string> TakeLog();
    // Every event since the level was started.
    const std::vector<std::string>& levelEvents() const { return _levelEvents; }
    // Sound effects asked for since the level was started.
    const std::vector<std::string>& sounds() const { return _sounds; }
    // Null while the level goes on; "won", "lost:LastSwap" or "lost:Card" once it ended.
    std::optional<std::string> result() const { return _result; }

private:
    class Sounds;
    void Record(std::string event);
    void SubscribeEvents(GameSceneObjects& scene);
    // Loads the Game scene and runs until the level has loaded (dealt or restored).
    void LoadGameScene(std::optional<float> difficulty);

    Options _options;
    std::unique_ptr<Engine::World> _world;
    std::unique_ptr<Orvane::Services::LogCapture> _log;
    std::unique_ptr<Sounds> _soundRecorder;
    std::unique_ptr<GameRun> _run;
    std::vector<std::string> _events;
    std::vector<std::string> _levelEvents;
    std::vector<std::string> _sounds;
    std::optional<std::string> _result;
};
