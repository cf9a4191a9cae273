#pragma once
#include "core/level_goal.h"
#include "core/spider_data.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/level_definition.h"
#include "scenes/game_scene.h"

namespace Orvane::Services {
class SqlitePreferencesStore;
class ScopedPlayerPrefs;
}  // namespace Orvane::Services

class SaveController;
class AudioManagerSound;

// One run of the desktop game in the current world: the player's preferences file, the
// long-lived managers (the player record, the sound service), the level list and the Game
// scene. It starts the player's unlocked level, or resumes the level in progress.
class GameSession {
public:
    struct Options {
        std::vector<LevelDefinition> levels;
        std::string dataDir;            // the player's data folder
        std::optional<int> level;       // a level asked for on the command line
        std::optional<unsigned long long> seed;  // else play seeds its randomness from the clock
        int autoplayMoves = 0;                   // moves the game makes by itself
        SpiderData spiderData{};                 // the pack's boss levels and their spider
        LevelGoalData goalData{};                // the pack's goals
    };

    explicit GameSession(Options options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the Game scene with the level chosen; it deals on the next frame.
    void Start();
    // The level chosen for this run (0-based) and whether it resumes a level in progress.
    int chosenLevel() const { return level_; }
    bool resumes() const { return resume_; }
    // The dealt level is on the table and waits for the player.
    bool LevelReady() const;
    const GameSceneObjects& scene() const { return scene_; }
    bool preferencesOk() const;

private:
    class Music;
    class NextLevel;
    void Choose();

    Options options_;
    std::unique_ptr<Orvane::Services::SqlitePreferencesStore> store_;
    std::unique_ptr<Orvane::Services::ScopedPlayerPrefs> prefs_;
    std::unique_ptr<AudioManagerSound> sound_;
    std::unique_ptr<Music> music_;
    std::unique_ptr<NextLevel> next_;
    SaveController* save_ = nullptr;
    GameSceneObjects scene_;
    int level_ = 0;
    bool resume_ = false;
};
