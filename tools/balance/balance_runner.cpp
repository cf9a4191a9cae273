/*
 * Plays many seeded games per level on several threads and gathers the outcomes into LevelBalance
 * statistics. RunBalance cuts the games into tasks, lets workers take them from an atomic counter,
 * and adds up the outcomes on the calling thread once the workers have joined. CompareClocks plays
 * the same seeds under both clocks and lists the games that differ. Both go through
 * PlayBalanceGame, which builds a separate HeadlessGame for each game, and both depend on a game's
 * seed coming from its numbers and not from the thread that runs it.
 */
#include "tools/balance/balance_runner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "core/scores_controller.h"
#include "platform/services/random_service.h"
#include "scenes/headless_game.h"

namespace {

// Games per work item: small enough to keep every core busy on a single level.
constexpr int GamesPerTask = 16;

// A run of games on one level, from firstGame up to but not including endGame.
struct Task {
    std::size_t slot;  // index into the results
    int level;
    int firstGame, endGame;
};

}  // namespace

// Lost games count towards the games, the score sum and perhaps unfinished; the sums behind the
// at-win means are touched only after the return for lost games, because those means divide by
// wins.
void LevelBalance::Add(const GameOutcome& outcome) {
    ++games;
    scoreSum += outcome.score;
    if (!outcome.finished) ++unfinished;
    if (!outcome.won) return;
    ++wins;
    starsAtWinsSum += outcome.stars;
    stockAtWinsSum += outcome.stockLeft;
    // The clamps keep the index inside the arrays, which have 4 and 53 entries.
    ++winsByStars[static_cast<std::size_t>(std::clamp(outcome.stars, 0, 3))];
    ++winsByStockLeft[static_cast<std::size_t>(std::clamp(outcome.stockLeft, 0, 52))];
}

std::pair<double, double> WilsonInterval(int successes, int trials, double z) {
    // Without trials nothing is known, so the whole range is returned and the divisions by n are
    // avoided.
    if (trials <= 0) return {0, 1};
    const double n = trials;
    const double p = successes / n;
    const double z2 = z * z;
    // With 10 wins in 10 games the centre is about 0.861 and the half width 0.139, giving roughly
    // 0.72 to 1; the plain normal formula would give an interval of no width.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::pair<double, double> LevelBalance::WinInterval() const {
    return WilsonInterval(wins, games);
}

int LevelBalance::MedianStockAtWin() const {
    if (!wins) return 0;
    int seen = 0;
    for (std::size_t k = 0; k < winsByStockLeft.size(); ++k) {
        seen += winsByStockLeft[k];
        // Gives the lower median: for wins with 3, 5, 8 and 9 swaps left, seen reaches 2 at k = 5,
        // and 2 * 2 >= 4 returns 5.
        if (2 * seen >= wins) return static_cast<int>(k);
    }
    return 0;
}

std::int32_t LevelBalance::SuggestedStarsDifficulty() const {
    // A win scores 100 for every card but the last and 100 for every swap left; three stars
    // take 0.6 x (starsDifficulty + 100 cards + 100 swaps), swaps counted as the thresholds do.
    const int thresholdSwaps = swapsRemaining != 0 ? swapsRemaining : 51 - cards;
    const double target = ScoresController::ScorePerCard * (cards - 1) +
                          ScoresController::ScorePerSwap * static_cast<double>(MedianStockAtWin());
    // With 30 cards, 20 swaps and a median of 6 left, the target is 2900 + 600 = 3500; 3500 / 0.6
    // floors to 5833, and taking off 3000 and 2000 leaves 833.
    const double d = std::floor(target / 0.6) - ScoresController::ScorePerCard * cards -
                     ScoresController::ScorePerSwap * thresholdSwaps;
    // Rounding down to tens (833 to 830) keeps the threshold at or below the target: 0.6 x 5830 =
    // 3498, which a 3500 win still reaches.
    return static_cast<std::int32_t>(std::floor(d / 10) * 10);
}

std::uint64_t BalanceGameSeed(std::uint64_t seed, int level, int game) {
    // The text is part of the seed, so rewording it would change the games behind every report.
    return Orvane::Services::RandomService::DeriveSeed(
        seed, "balance level " + std::to_string(level) + " game " + std::to_string(game));
}

GameOutcome PlayBalanceGame(const std::vector<LevelDefinition>& levels, int level, std::uint64_t gameSeed,
                            Engine::HeadlessClock clock, BalancePackData pack) {
    HeadlessGame::Options options;
    options.levels = levels;
    // A null pointer leaves the option at its own default.
    if (pack.spiderData) options.spiderData = *pack.spiderData;
    if (pack.goalData) options.goalData = *pack.goalData;
    options.seed = gameSeed;
    HeadlessGame game(std::move(options));
    game.world().headlessClock = clock;
    return AutoPlayer(game).Play(level);
}

namespace {

int ThreadCount(int asked, std::size_t work) {
    // hardware_concurrency may return 0, which the clamp lifts to 1. The inner max keeps the upper
    // bound from dropping below the lower one when there is no work.
    const int threads = asked > 0 ? asked : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(threads, 1, std::max(1, static_cast<int>(work)));
}

// Runs work(i) for i in [0, count) on `threads` threads, handing out batches of GamesPerTask.
template <typename Work>
void ForEachParallel(std::size_t count, int threads, Work work) {
    // fetch_add gives each caller a different start, so no index runs twice. For a count of 20 the
    // batches are 0 to 15 and 16 to 19.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t first = next.fetch_add(GamesPerTask); first < count;
             first = next.fetch_add(GamesPerTask))
            for (std::size_t i = first; i < std::min(count, first + GamesPerTask); ++i) work(i);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too. The joins must come before the
    // return, since the workers use locals by reference.
    for (int i = 1; i < threads; ++i) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

bool SameOutcome(const GameOutcome& a, const GameOutcome& b) {
    return a.won == b.won && a.finished == b.finished && a.score == b.score && a.stars == b.stars &&
           a.stockLeft == b.stockLeft && a.plays == b.plays && a.draws == b.draws && a.thaws == b.thaws &&
           a.stores == b.stores && a.takes == b.takes;
}

}  // namespace

std::vector<std::pair<int, int>> CompareClocks(const std::vector<LevelDefinition>& levels, int games,
                                               std::uint64_t seed, int threads) {
    if (levels.empty() || games <= 0) return {};
    const auto count = static_cast<std::size_t>(games);
    // Uses char because vector<bool> packs its elements into shared bits, and threads writing
    // neighbouring ones would race.
    std::vector<char> differs(count, 0);
    ForEachParallel(count, ThreadCount(threads, count / GamesPerTask + 1), [&](std::size_t g) {
        const int level = static_cast<int>(g % levels.size());
        const std::uint64_t gameSeed = BalanceGameSeed(seed, level, static_cast<int>(g));
        const GameOutcome fixed = PlayBalanceGame(levels, level, gameSeed, Engine::HeadlessClock::FixedStep);
        const GameOutcome fast = PlayBalanceGame(levels, level, gameSeed, Engine::HeadlessClock::NextEvent);
        differs[g] = !SameOutcome(fixed, fast);
    });
    std::vector<std::pair<int, int>> out;
    for (std::size_t g = 0; g < count; ++g)
        if (differs[g]) out.emplace_back(static_cast<int>(g % levels.size()), static_cast<int>(g));
    return out;
}

std::vector<LevelBalance> RunBalance(const std::vector<LevelDefinition>& levels,
                                     const BalanceSettings& settings) {
    std::vector<int> chosen;
    if (settings.level) {
        // An index outside the list leaves nothing chosen, and the results come back empty.
        if (*settings.level >= 0 && *settings.level < static_cast<int>(levels.size()))
            chosen.push_back(*settings.level);
    } else {
        for (int l = 0; l < static_cast<int>(levels.size()); ++l) chosen.push_back(l);
    }

    std::vector<LevelBalance> results(chosen.size());
    std::vector<std::vector<GameOutcome>> outcomes(chosen.size());
    std::vector<Task> tasks;
    for (std::size_t slot = 0; slot < chosen.size(); ++slot) {
        const LevelDefinition& def = levels[static_cast<std::size_t>(chosen[slot])];
        LevelBalance& r = results[slot];
        r.level = chosen[slot];
        r.cards = static_cast<int>(def.cards.size());
        r.swaps = def.TotalSwaps();
        r.swapsRemaining = def.swapsRemaining;
        r.difficulty = def.difficulty;
        r.starsDifficulty = def.starsDifficulty;
        r.hard = def.isLevelHard;
        r.frozen = def.hasFreeze;
        // Sized before the threads start, so each game writes to its own element without a lock
        // and nothing is reallocated meanwhile.
        outcomes[slot].resize(static_cast<std::size_t>(std::max(settings.games, 0)));
        // 200 games make 13 tasks: twelve of 16 and a last one of 8.
        for (int g = 0; g < settings.games; g += GamesPerTask)
            tasks.push_back({slot, chosen[slot], g, std::min(settings.games, g + GamesPerTask)});
    }

    // Each game stands alone in its own world, so the order in which threads take the work
    // changes nothing in the results.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t t = next++; t < tasks.size(); t = next++) {
            const Task& task = tasks[t];
            for (int g = task.firstGame; g < task.endGame; ++g)
                outcomes[task.slot][static_cast<std::size_t>(g)] =
                    PlayBalanceGame(levels, task.level, BalanceGameSeed(settings.seed, task.level, g),
                                    settings.clock, {&settings.spiderData, &settings.goalData});
        }
    };
    const int threads = ThreadCount(settings.threads, tasks.size());
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();

    for (std::size_t slot = 0; slot < chosen.size(); ++slot)
        for (const GameOutcome& o : outcomes[slot]) results[slot].Add(o);
    return results;
}
