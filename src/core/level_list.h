#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/level_definition.h"

// A level file that cannot be used. The text names the file, the level index and the member:
// "levels.json: level 3: cards[5].position.x: expected a number".
class LevelFileError : public std::runtime_error {
public:
    LevelFileError(std::string file, int levelIndex, std::string member, const std::string& what);
    const std::string& file() const { return file_; }
    int levelIndex() const { return levelIndex_; }  // -1: the file as a whole
    const std::string& member() const { return member_; }

private:
    std::string file_;
    int levelIndex_;
    std::string member_;
};

// The level list `{"levels": [ ... ]}`: each entry a LevelDefinition by member name, cards as
// card records. Absent members keep their defaults; unknown members, wrong types, values out of
// range, more than 50 cards or a repeated cardID refuse the whole file.
std::vector<LevelDefinition> LoadLevelList(const std::string& path);
std::vector<LevelDefinition> ParseLevelList(const std::string& text, const std::string& fileName);
// One level record; `file` and `levelIndex` only label errors.
LevelDefinition ParseLevel(const nlohmann::ordered_json& j, const std::string& file, int levelIndex);

void to_json(nlohmann::ordered_json& j, const LevelDefinition& level);
nlohmann::ordered_json LevelListToJson(const std::vector<LevelDefinition>& levels);

// Where the shipped level list lies.
std::string DefaultLevelListPath();
