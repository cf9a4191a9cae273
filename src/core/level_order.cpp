/*
 * Keeps one copy of the levels, spider data and goals in a system of the current world, and gives
 * out references to it through static getters. Awake copies the component's own fields in.
 */
#include "core/level_order.h"

#include "platform/engine/world.h"

namespace {

// The run's copy of the level list; a world system so that it lives and dies with the run.
class LevelsStore : public Engine::System {
public:
    Engine::Phase phase() const override { return Engine::Phase::Late; }
    void Tick(float, float) override {}
    std::vector<LevelDefinition> levels;
    SpiderData spiders;
    LevelGoalData goals;
    bool filled = false;
};

}  // namespace

const std::vector<LevelDefinition>& LevelOrder::LevelsArray() {
    return Engine::World::Current().GetSystem<LevelsStore>().levels;
}

const SpiderData& LevelOrder::Spiders() {
    return Engine::World::Current().GetSystem<LevelsStore>().spiders;
}

const LevelGoalData& LevelOrder::Goals() {
    return Engine::World::Current().GetSystem<LevelsStore>().goals;
}

bool LevelOrder::IsFilled() {
    return Engine::World::Current().GetSystem<LevelsStore>().filled;
}

void LevelOrder::Awake() {
    auto& store = Engine::World::Current().GetSystem<LevelsStore>();
    // The flag marks the copy as done, not the list's size, so a first component with no levels
    // still keeps later ones out.
    if (store.filled) return;
    store.levels = levels;
    store.spiders = spiderData;
    store.goals = goalData;
    store.filled = true;
}
