#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "core/card_data.h"

// Card records as level files and the save write them: members by name in declaration order,
// enums as integers, then the Suit and CardNumber accessors. isLocked and isInStorage are left out.
// Reading takes absent members as their defaults and reads the accessors when present.

// A malformed record: `member` names the offending member ("cardStats.suit", "position.x").
class CardRecordError : public std::runtime_error {
public:
    CardRecordError(std::string member, const std::string& what)
        : std::runtime_error(member + ": " + what), member_(std::move(member)) {}
    const std::string& member() const { return member_; }

private:
    std::string member_;
};

void to_json(nlohmann::ordered_json& j, const CardStats& s);
void from_json(const nlohmann::ordered_json& j, CardStats& s);
void to_json(nlohmann::ordered_json& j, const CardData& d);
void from_json(const nlohmann::ordered_json& j, CardData& d);
// The same readers for the plain json type.
void from_json(const nlohmann::json& j, CardStats& s);
void from_json(const nlohmann::json& j, CardData& d);
