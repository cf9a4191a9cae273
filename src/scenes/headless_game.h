#pragma once
#include "core/level_goal.h"
#include "core/spider_data.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/level_definition.h"
#include "platform/engine/input_system.h"
#include "platform/engine/world.h"
#include "scenes/game_scene.h"

class Card;
class RecordingCloudUpload;
class RecordingLeaderboard;
class RecordingSceneLoader;
class SaveController;
class StandInRewardedAds;
namespace Orvane::Services {
class LogCapture;
}

// The real Game scene on the headless backend: one world, the level list, seeded randomness,
// taps through the real input system and a record of the board's, stock's and slot's events.
// The scripted driver, the test harness and the benchmarks all play through it.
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
        // Runs on every newly built Game scene before its objects wake (tests wire stand-ins).
        std::function<void(GameSceneObjects&)> onSceneBuilt;
        // The player record and the services that live across scenes (save controller, rewarded
        // ads, leaderboard, scene loads, cloud upload) on a long-lived managers object.
        bool playerRecord = false;
    };

    explicit HeadlessGame(Options options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine::World& world() { return *_world; }
    const std::vector<LevelDefinition>& levels() const { return _options.levels; }
    bool HasScene() const { return _built; }
    const GameSceneObjects& scene() const { return _scene; }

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

    // The long-lived managers (with Options::playerRecord), else null.
    SaveController* saveController() const { return _save; }
    StandInRewardedAds* ads() const { return _ads; }
    RecordingSceneLoader* sceneLoader() const { return _sceneLoader; }
    RecordingLeaderboard* leaderboard() const { return _leaderboard; }
    RecordingCloudUpload* cloud() const { return _cloud.get(); }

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
    class Recorder;
    void Build();
    void Record(std::string event);
    void SubscribeEvents();
    void BuildManagers();
    void WireManagers(GameSceneObjects& objects);
    // Loads the Game scene and runs until the level has loaded (dealt or restored).
    void LoadGameScene(std::optional<float> difficulty);

    Options _options;
    std::unique_ptr<Engine::World> _world;
    std::unique_ptr<Orvane::Services::LogCapture> _log;
    std::unique_ptr<Recorder> _recorder;
    GameSceneObjects _scene;
    bool _built = false;
    std::vector<std::string> _events;
    std::vector<std::string> _levelEvents;
    std::vector<std::string> _sounds;
    std::optional<std::string> _result;
    SaveController* _save = nullptr;
    StandInRewardedAds* _ads = nullptr;
    RecordingSceneLoader* _sceneLoader = nullptr;
    RecordingLeaderboard* _leaderboard = nullptr;
    std::unique_ptr<RecordingCloudUpload> _cloud;
};
