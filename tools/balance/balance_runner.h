#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/level_definition.h"
#include "core/level_goal.h"
#include "core/spider_data.h"
#include "platform/engine/world.h"
#include "tools/autoplay/auto_player.h"

struct BalanceSettings {
    std::optional<int> level;  // one level; all of them when unset
    int games = 200;           // games per level
    std::uint64_t seed = 1;
    int threads = 0;  // 0: one per core
    // Games jump from one scheduled event to the next; the fixed 1/60 s frames give the same games.
    Engine::HeadlessClock clock = Engine::HeadlessClock::NextEvent;
    // The pack's boss levels and goals, played as the game plays them.
    SpiderData spiderData{};
    LevelGoalData goalData{};
};

// What the automatic player made of one level over many games.
struct LevelBalance {
    int level = 0;
    int cards = 0;
    int swaps = 0;           // the stock a fresh deal starts with, the first swap card included
    int swapsRemaining = 0;  // as the level sets it (0: the rest of the deck)
    float difficulty = 0;
    std::int32_t starsDifficulty = 0;
    bool hard = false;
    bool frozen = false;

    int games = 0;
    int wins = 0;
    int unfinished = 0;  // games the player left without a move before the level ended
    std::int64_t scoreSum = 0;
    std::int64_t starsAtWinsSum = 0;
    std::int64_t stockAtWinsSum = 0;
    std::array<int, 4> winsByStars{};
    std::array<int, 53> winsByStockLeft{};

    void Add(const GameOutcome& outcome);
    double WinRate() const { return games ? static_cast<double>(wins) / games : 0; }
    double MeanScore() const { return games ? static_cast<double>(scoreSum) / games : 0; }
    double MeanStarsAtWin() const { return wins ? static_cast<double>(starsAtWinsSum) / wins : 0; }
    double MeanStockAtWin() const { return wins ? static_cast<double>(stockAtWinsSum) / wins : 0; }
    // The 95% Wilson score interval of the win rate.
    std::pair<double, double> WinInterval() const;
    // The stock left at the median win (0 without wins).
    int MedianStockAtWin() const;
    // The starsDifficulty that gives three stars to the wins with at least the median stock left.
    std::int32_t SuggestedStarsDifficulty() const;
};

// Wilson score interval for `successes` out of `trials` at the normal quantile z.
std::pair<double, double> WilsonInterval(int successes, int trials, double z = 1.959964);

// The seed of one game: the same (seed, level, game) always plays the same game, whichever thread
// plays it and whatever else runs.
std::uint64_t BalanceGameSeed(std::uint64_t seed, int level, int game);

// Plays every chosen level `games` times with the automatic player, each game in its own world
// on the headless backend, spread over the threads. Results come in level order.
std::vector<LevelBalance> RunBalance(const std::vector<LevelDefinition>& levels,
                                     const BalanceSettings& settings);

// The pack's spider and goals a balance game plays with (none by default).
struct BalancePackData {
    const SpiderData* spiderData = nullptr;
    const LevelGoalData* goalData = nullptr;
};

// One game of one level, as RunBalance plays it.
GameOutcome PlayBalanceGame(const std::vector<LevelDefinition>& levels, int level, std::uint64_t gameSeed,
                            Engine::HeadlessClock clock = Engine::HeadlessClock::NextEvent,
                            BalancePackData pack = {});

// Plays `games` games of every level in turn (game g on level g % levels) on both clocks, spread
// over the threads; the games whose outcomes differ, as (level, game) pairs.
std::vector<std::pair<int, int>> CompareClocks(const std::vector<LevelDefinition>& levels, int games,
                                               std::uint64_t seed, int threads = 0);
