#pragma once
#include <string>

#include "persistence/player_data.h"
#include "platform/services/json_record_error.h"

// The player record as JSON: members by name in declaration order, then the Coins property;
// enums as integers, unset strings as null, the stars map as an object with decimal keys.
// Reading goes by name: absent members keep their zero value and unknown ones are ignored. A
// count read is bound to what it can mean (no negative coins or stock, at most three stars); a
// member of the wrong type, a kind that names nothing or a text nested too deep makes the whole
// record unreadable.

// The record's text, compact. Written piece by piece: the texts of cards unchanged since the
// thread's last record are reused.
std::string SerializePlayerData(const PlayerData& data);
// The same text from the whole record at once, nothing reused.
std::string SerializePlayerDataWhole(const PlayerData& data);
// Throws Orvane::Services::JsonRecordError naming the member when the text is not a readable record.
PlayerData DeserializePlayerData(const std::string& text);
