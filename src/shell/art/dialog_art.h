#pragma once
#include <optional>
#include <string>

#include "shell/art/art_context.h"

namespace Art {

// A level's picture: an evening valley with the level's number ("LevelIcon_N" shows N + 1).
void PaintLevelIcon(Canvas& cv, int levelIndex);
// The dialogs' companion: a round mountain spirit, smiling on a win, sad on a loss.
void PaintCharacter(Canvas& cv, bool happy);
// The level index of a "LevelIcon_N" name.
std::optional<int> ParseLevelIcon(const std::string& name);

}  // namespace Art
