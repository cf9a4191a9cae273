// Building the quest map for 84 levels (the shipped list, repeated as needed): the scene's objects, a pin for
// every level with its stars and lock, and the scroll to the current pin, as a load of the map scene does.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/game_scenes.h"
#include "core/level_list.h"
#include "persistence/save_controller.h"
#include "platform/engine/world.h"
#include "progression/quest_map.h"
#include "scenes/headless_game.h"

namespace {

constexpr std::size_t MapLevels = 84;

void BM_QuestMapBuild(benchmark::State& state) {
    HeadlessGame::Options o;
    const std::vector<LevelDefinition> shipped = LoadLevelList(DefaultLevelListPath());
    for (std::size_t i = 0; i < MapLevels; ++i) o.levels.push_back(shipped[i % shipped.size()]);
    o.playerRecord = true;
    o.scenes = true;
    HeadlessGame game(std::move(o));
    game.saveController()->playerData.progressData.unlockedLevel = static_cast<int>(game.levels().size()) / 2;
    for (auto _ : state) {
        game.world().sceneManager().LoadSceneImmediate(QuestMapSceneName);
        game.Frames(1);  // the map builds when its scene starts
        benchmark::DoNotOptimize(game.questMap().map->Pins().data());
    }
    state.counters["levels"] = static_cast<double>(game.levels().size());
}
BENCHMARK(BM_QuestMapBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
