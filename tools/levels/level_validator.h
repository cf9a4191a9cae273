#pragma once
#include <string>
#include <vector>

#include "core/level_checks.h"

// "levels.json: level 3: card 12: covers card 15, which has a higher id ..."
std::string DescribeProblem(const LevelProblem& problem, const std::string& file);

// Every fault of a level list: members the game cannot read (each level and each card is read
// on its own, so one bad card hides nothing else) and then CheckLevel for every level.
std::vector<LevelProblem> ValidateLevelListText(const std::string& text, const std::string& fileName);
std::vector<LevelProblem> ValidateLevelFile(const std::string& path);
