// Ten thousand seeded games over the shipped levels, each played on the fixed 1/60 s frames and
// on the clock that jumps to the next event: reports how many games ended differently (the
// "differing" counter must be 0) and the time both clocks took together.
#include <benchmark/benchmark.h>

#include "core/level_list.h"
#include "tools/balance/balance_runner.h"

namespace {

void BM_ClockEquivalence(benchmark::State& state) {
    const std::vector<LevelDefinition> levels = LoadLevelList(DefaultLevelListPath());
    const int games = static_cast<int>(state.range(0));
    std::size_t differing = 0;
    for (auto _ : state) differing += CompareClocks(levels, games, 1).size();
    state.counters["games"] = games;
    state.counters["differing"] = static_cast<double>(differing);
    if (differing) state.SkipWithError("a game ended differently on the two clocks");
}
BENCHMARK(BM_ClockEquivalence)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
