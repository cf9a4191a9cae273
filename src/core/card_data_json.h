#pragma once
#include "core/card_data.h"
#include "platform/services/json_record.h"

// Card records as level files and the save write them: members by name in declaration order,
// enums as integers, then the Suit and CardNumber accessors. isLocked and isInStorage are left out.
// Reading takes absent members as their defaults and reads the accessors when present; a suit,
// number or key colour that names nothing fails the record.

template <>
struct Orvane::Services::JsonMembers<CardStats> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("suit", &CardStats::suit).Within(0, static_cast<int>(Suit::Joker)),
                          JsonField("cardNumber", &CardStats::cardNumber).Within(0, 13)};
    }
};

template <>
struct Orvane::Services::JsonMembers<CardData> {
    static constexpr auto Fields() {
        return std::tuple{
            JsonField("cardID", &CardData::cardID), JsonField("isCardOpen", &CardData::isCardOpen),
            JsonField("position", &CardData::position), JsonField("rotation", &CardData::rotation),
            JsonField("isFrozen", &CardData::isFrozen),
            JsonField("lockStatus", &CardData::lockStatus).Within(0, static_cast<int>(CardLockStatus::Lock)),
            JsonField("keyLockColor", &CardData::keyLockColor)
                .Within(0, static_cast<int>(KeyLockColor::Blue)),
            JsonField("bottomCardsIdList", &CardData::bottomCardsIdList),
            JsonField("isCardActive", &CardData::isCardActive), JsonField("cardStats", &CardData::cardStats),
            // The accessors come after the members; when present they agree with cardStats.
            JsonProperty("Suit", &CardData::Suit, &CardData::SetSuit)
                .Within(0, static_cast<int>(Suit::Joker)),
            JsonProperty("CardNumber", &CardData::CardNumber, &CardData::SetCardNumber).Within(0, 13)};
    }
};

// The same records through nlohmann's own conversions (`json j = card;`, `j.get<CardData>()`).
void to_json(nlohmann::ordered_json& j, const CardStats& s);
void from_json(const nlohmann::ordered_json& j, CardStats& s);
void to_json(nlohmann::ordered_json& j, const CardData& d);
void from_json(const nlohmann::ordered_json& j, CardData& d);
