#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/level_definition.h"
#include "platform/services/json_record_error.h"

// The level list `{"levels": [ ... ]}`: each entry a LevelDefinition by member name, cards as
// card records. Absent members keep their defaults; unknown members, wrong types, numbers beyond
// their type or range, more than 50 cards, a repeated cardID or any fault of CheckLevel refuse the
// whole file with an Orvane::Services::JsonRecordError naming the file and the member
// ("levels[3].cards[7].cardID"): the game never plays a list the validator refuses.
std::vector<LevelDefinition> LoadLevelList(const std::string& path);
std::vector<LevelDefinition> ParseLevelList(const std::string& text, const std::string& fileName);

// One level record as the list reads it; errors name the member from the level ("cards[7].cardID").
LevelDefinition ReadLevel(const nlohmann::ordered_json& j);
// One card record of a level; errors name the member from the card ("cardStats.suit").
CardData ReadLevelCard(const nlohmann::ordered_json& j);

nlohmann::ordered_json LevelListToJson(const std::vector<LevelDefinition>& levels);

// Where the shipped level list lies.
std::string DefaultLevelListPath();
