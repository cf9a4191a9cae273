#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "persistence/player_data.h"

// The player record as JSON: members by name in declaration order, then the Coins property;
// enums as integers, unset strings as null, the stars map as an object with decimal keys.
// Reading goes by name: absent members keep their zero value, unknown ones are ignored, and a
// member of the wrong type makes the whole record unreadable.

class PlayerRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void to_json(nlohmann::ordered_json& j, const ItemStorage& s);
void to_json(nlohmann::ordered_json& j, const ProgressData& p);
void to_json(nlohmann::ordered_json& j, const SaveData& s);
void to_json(nlohmann::ordered_json& j, const PlayerData& d);

// The record's text, compact.
std::string SerializePlayerData(const PlayerData& data);
// Throws PlayerRecordError naming the member when the text is not a readable record.
PlayerData DeserializePlayerData(const std::string& text);
