#pragma once
#include <string>
#include <vector>

#include "core/level_definition.h"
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

    // The run's level sequence (one per world, so games on several threads keep their own).
    static const std::vector<LevelDefinition>& LevelsArray();
    static bool IsFilled();

protected:
    void Awake() override;
};
