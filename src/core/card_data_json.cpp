#include "core/card_data_json.h"

namespace {

template <typename J>
const J* Member(const J& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

template <typename J>
void ReadBool(const J& j, const char* name, bool& out) {
    if (auto* v = Member(j, name)) {
        if (!v->is_boolean()) throw CardRecordError(name, "expected true or false");
        out = v->template get<bool>();
    }
}

template <typename J>
void ReadFloat(const J& j, const char* name, float& out, const std::string& path) {
    if (auto* v = Member(j, name)) {
        if (!v->is_number()) throw CardRecordError(path, "expected a number");
        out = v->template get<float>();
    }
}

template <typename J>
void ReadInt(const J& j, const char* name, std::int32_t& out, std::int32_t lo, std::int32_t hi,
             const std::string& path) {
    auto* v = Member(j, name);
    if (!v) return;
    if (!v->is_number_integer()) throw CardRecordError(path, "expected an integer");
    const auto value = v->template get<std::int64_t>();
    if (value < lo || value > hi)
        throw CardRecordError(path, "out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    out = static_cast<std::int32_t>(value);
}

template <typename E, typename J>
void ReadEnum(const J& j, const char* name, E& out, std::int32_t last, const std::string& path) {
    auto value = static_cast<std::int32_t>(out);
    ReadInt(j, name, value, 0, last, path);
    out = static_cast<E>(value);
}

template <typename J>
void ReadStats(const J& j, CardStats& s, const std::string& prefix) {
    if (!j.is_object()) throw CardRecordError(prefix.empty() ? "cardStats" : prefix, "expected an object");
    const std::string dot = prefix.empty() ? "" : prefix + ".";
    ReadEnum(j, "suit", s.suit, static_cast<std::int32_t>(Suit::Joker), dot + "suit");
    ReadInt(j, "cardNumber", s.cardNumber, 0, 13, dot + "cardNumber");
}

template <typename J>
void ReadData(const J& j, CardData& d) {
    if (!j.is_object()) throw CardRecordError("card", "expected an object");
    ReadInt(j, "cardID", d.cardID, INT32_MIN, INT32_MAX, "cardID");
    ReadBool(j, "isCardOpen", d.isCardOpen);
    if (auto* p = Member(j, "position")) {
        if (!p->is_object()) throw CardRecordError("position", "expected an object with x, y, z");
        ReadFloat(*p, "x", d.position.x, "position.x");
        ReadFloat(*p, "y", d.position.y, "position.y");
        ReadFloat(*p, "z", d.position.z, "position.z");
    }
    ReadFloat(j, "rotation", d.rotation, "rotation");
    ReadBool(j, "isFrozen", d.isFrozen);
    ReadEnum(j, "lockStatus", d.lockStatus, static_cast<std::int32_t>(CardLockStatus::Lock), "lockStatus");
    ReadEnum(j, "keyLockColor", d.keyLockColor, static_cast<std::int32_t>(KeyLockColor::Blue),
             "keyLockColor");
    if (auto* list = Member(j, "bottomCardsIdList")) {
        if (!list->is_array()) throw CardRecordError("bottomCardsIdList", "expected a list of card ids");
        d.bottomCardsIdList.clear();
        for (const auto& id : *list) {
            if (!id.is_number_integer())
                throw CardRecordError("bottomCardsIdList", "expected integer card ids");
            d.bottomCardsIdList.push_back(id.template get<std::int32_t>());
        }
    }
    ReadBool(j, "isCardActive", d.isCardActive);
    if (auto* s = Member(j, "cardStats")) ReadStats(*s, d.cardStats, "cardStats");
    // The accessors are written after the members; when present they agree with cardStats.
    ReadEnum(j, "Suit", d.cardStats.suit, static_cast<std::int32_t>(Suit::Joker), "Suit");
    ReadInt(j, "CardNumber", d.cardStats.cardNumber, 0, 13, "CardNumber");
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const CardStats& s) {
    j = nlohmann::ordered_json::object();
    j["suit"] = static_cast<std::int32_t>(s.suit);
    j["cardNumber"] = s.cardNumber;
}

void to_json(nlohmann::ordered_json& j, const CardData& d) {
    j = nlohmann::ordered_json::object();
    j["cardID"] = d.cardID;
    j["isCardOpen"] = d.isCardOpen;
    j["position"] = {{"x", d.position.x}, {"y", d.position.y}, {"z", d.position.z}};
    j["rotation"] = d.rotation;
    j["isFrozen"] = d.isFrozen;
    j["lockStatus"] = static_cast<std::int32_t>(d.lockStatus);
    j["keyLockColor"] = static_cast<std::int32_t>(d.keyLockColor);
    j["bottomCardsIdList"] = d.bottomCardsIdList;
    j["isCardActive"] = d.isCardActive;
    j["cardStats"] = d.cardStats;
    j["Suit"] = static_cast<std::int32_t>(d.Suit());
    j["CardNumber"] = d.CardNumber();
}

void from_json(const nlohmann::ordered_json& j, CardStats& s) {
    ReadStats(j, s, "");
}
void from_json(const nlohmann::ordered_json& j, CardData& d) {
    ReadData(j, d);
}
void from_json(const nlohmann::json& j, CardStats& s) {
    ReadStats(j, s, "");
}
void from_json(const nlohmann::json& j, CardData& d) {
    ReadData(j, d);
}
