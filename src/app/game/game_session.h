#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/level_definition.h"
#include "core/level_goal.h"
#include "core/spider_data.h"
#include "scenes/game_scene.h"
#include "scenes/start_scenes.h"

class GameRun;

// One run of the desktop game in the current world, over the run every game makes (game_run.h)
// with the sound service and the game's look: it starts the player's unlocked level, or resumes
// the level in progress.
class GameSession {
public:
    struct Options {
        std::vector<LevelDefinition> levels;
        std::string dataDir;                     // the player's data folder; empty: the default one
        std::optional<int> level;                // a level asked for on the command line
        std::optional<unsigned long long> seed;  // else play seeds its randomness from the clock
        int autoplayMoves = 0;                   // moves the game makes by itself
        SpiderData spiderData{};                 // the pack's boss levels and their spider
        LevelGoalData goalData{};                // the pack's goals
        bool guest = false;                      // the splash's guest path taken by itself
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
    const GameSceneObjects& scene() const;
    // The quest map last built; empty while another scene shows.
    const QuestMapObjects& questMap() const;
    bool preferencesOk() const;

private:
    void Choose();

    Options options_;
    std::unique_ptr<GameRun> run_;
    int level_ = 0;
    bool resume_ = false;
};
