// Games per second per core of `peaks-sim balance` on the 28-card three-peaks level: each game
// is dealt in its own world and played by the automatic player through the real Game scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "core/level_list.h"
#include "tools/balance/balance_runner.h"

namespace {

const std::vector<LevelDefinition>& ShippedLevels() {
    static const std::vector<LevelDefinition> levels = LoadLevelList(DefaultLevelListPath());
    return levels;
}

// The first shipped level of 28 cards: the classic three peaks.
int ClassicLevel() {
    const auto& levels = ShippedLevels();
    const auto it =
        std::find_if(levels.begin(), levels.end(), [](const auto& l) { return l.cards.size() == 28; });
    return it == levels.end() ? -1 : static_cast<int>(it - levels.begin());
}

// One core: the games one balance worker plays, on the clock that jumps from event to event
// (as `peaks-sim balance` plays) and, for comparison, on fixed 1/60 s frames.
void BM_BalanceClassicOneCore(benchmark::State& state) {
    const int level = ClassicLevel();
    if (level < 0) {
        state.SkipWithError("no 28-card level in the shipped list");
        return;
    }
    const auto clock = state.range(0) ? Engine::HeadlessClock::NextEvent : Engine::HeadlessClock::FixedStep;
    int game = 0, wins = 0;
    for (auto _ : state) {
        const GameOutcome o =
            PlayBalanceGame(ShippedLevels(), level, BalanceGameSeed(1, level, game++), clock);
        wins += o.won;
        benchmark::DoNotOptimize(o);
    }
    state.counters["games/s/core"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["won%"] = game ? 100.0 * wins / game : 0;
}
BENCHMARK(BM_BalanceClassicOneCore)->ArgName("next_event")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// All cores, as `peaks-sim balance --level L` runs: the per-core rate shows how well it scales.
void BM_BalanceClassicAllCores(benchmark::State& state) {
    const int level = ClassicLevel();
    if (level < 0) {
        state.SkipWithError("no 28-card level in the shipped list");
        return;
    }
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    BalanceSettings settings;
    settings.level = level;
    settings.games = 16 * cores;
    std::int64_t games = 0;
    for (auto _ : state) {
        settings.seed = static_cast<std::uint64_t>(games + 1);
        const auto results = RunBalance(ShippedLevels(), settings);
        games += results.front().games;
    }
    state.counters["cores"] = cores;
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["games/s/core"] =
        benchmark::Counter(static_cast<double>(games) / cores, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BalanceClassicAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
