#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/level_definition.h"
#include "core/level_goal.h"
#include "core/spider_data.h"
#include "platform/services/json_record_error.h"

// The level list `{"levels": [ ... ]}`: each entry a LevelDefinition by member name, cards as
// card records. Absent members keep their defaults; unknown members, wrong types, numbers beyond
// their type or range, more than 50 cards, a repeated cardID or any fault of CheckLevel refuse the
// whole file with an Orvane::Services::JsonRecordError naming the file and the member
// ("levels[3].cards[7].cardID"): the game never plays a list the validator refuses.
std::vector<LevelDefinition> LoadLevelList(const std::string& path);
std::vector<LevelDefinition> ParseLevelList(const std::string& text, const std::string& fileName);

// One file configures a pack completely: its levels and, beside "levels", the optional
// "spiderData" (no member: no boss levels) and "goalData" (no member: no goals), checked
// against the levels (CheckPackData).
struct LevelPack {
    std::vector<LevelDefinition> levels;
    std::optional<SpiderData> spiderData;
    LevelGoalData goalData;
};
LevelPack LoadLevelPack(const std::string& path);
LevelPack ParseLevelPack(const std::string& text, const std::string& fileName);
// The pack's spider and goal members alone, as the validator reads them beside the levels.
void ReadPackData(const nlohmann::ordered_json& root, LevelPack& pack);

// One level record as the list reads it; errors name the member from the level ("cards[7].cardID").
LevelDefinition ReadLevel(const nlohmann::ordered_json& j);
// One card record of a level; errors name the member from the card ("cardStats.suit").
CardData ReadLevelCard(const nlohmann::ordered_json& j);

nlohmann::ordered_json LevelListToJson(const std::vector<LevelDefinition>& levels);
nlohmann::ordered_json LevelPackToJson(const LevelPack& pack);

// Where the shipped level list lies.
std::string DefaultLevelListPath();
