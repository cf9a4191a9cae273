#pragma once
#include <string>
#include <vector>

#include "core/level_definition.h"
#include "core/level_goal.h"
#include "core/spider_data.h"
#include "platform/engine/component.h"

struct LevelsVisualInfo {
    std::string info;
    int level = 0;
};

// Holds the level sequence. The first LevelOrder created in a run fills LevelsArray; later
// ones leave it as it is. The level driver and the quest map read the levels only from there.
class LevelOrder : public Engine::Component {
public:
    std::vector<LevelDefinition> levels;       // designer-set
    std::vector<LevelsVisualInfo> levelsInfo;  // designer notes; nothing reads them
    SpiderData spiderData;                     // designer-set; no boss levels by default
    LevelGoalData goalData;                    // designer-set

    // The run's level sequence (one per world, so games on several threads keep their own).
    static const std::vector<LevelDefinition>& LevelsArray();
    static bool IsFilled();
    // The pack's spider tuning and goals, filled with the levels.
    static const SpiderData& Spiders();
    static const LevelGoalData& Goals();

protected:
    void Awake() override;
};
