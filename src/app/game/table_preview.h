#pragma once
#include "core/level_definition.h"

// A still table with a level's layout and the bars around it, built from the engine's sprites and
// interface widgets: what the window shows until the Game scene is wired in.
void BuildTablePreview(const LevelDefinition& level, int levelIndex);
