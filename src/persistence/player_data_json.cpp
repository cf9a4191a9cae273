#include "persistence/player_data_json.h"

#include <charconv>
#include <limits>

#include "core/card_data_json.h"

using nlohmann::ordered_json;

namespace {

// Null and absent both leave the member as it is.
const ordered_json* Member(const ordered_json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw PlayerRecordError(path + ": " + what);
}

template <typename Int>
void ReadInt(const ordered_json& j, const char* name, Int& out, const std::string& path) {
    const ordered_json* v = Member(j, name);
    if (!v) return;
    if (!v->is_number_integer()) Fail(path, "expected an integer");
    const auto value = v->get<std::int64_t>();
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) Fail(path, "out of range");
    out = static_cast<Int>(value);
}

void ReadBool(const ordered_json& j, const char* name, bool& out, const std::string& path) {
    const ordered_json* v = Member(j, name);
    if (!v) return;
    if (!v->is_boolean()) Fail(path, "expected true or false");
    out = v->get<bool>();
}

void ReadString(const ordered_json& j, const char* name, std::optional<std::string>& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_null()) {
        out.reset();
        return;
    }
    if (!it->is_string()) Fail(name, "expected text or null");
    out = it->get<std::string>();
}

const ordered_json* Object(const ordered_json& j, const char* name, const std::string& path) {
    const ordered_json* v = Member(j, name);
    if (v && !v->is_object()) Fail(path, "expected an object");
    return v;
}

const ordered_json* Array(const ordered_json& j, const char* name, const std::string& path) {
    const ordered_json* v = Member(j, name);
    if (v && !v->is_array()) Fail(path, "expected a list");
    return v;
}

template <typename T>
void ReadCard(const ordered_json& j, T& out, const std::string& path) {
    try {
        from_json(j, out);
    } catch (const CardRecordError& e) {
        Fail(path, e.what());
    }
}

void ReadCards(const ordered_json& j, const char* name, std::vector<CardData>& out, const std::string& path) {
    const ordered_json* list = Array(j, name, path);
    if (!list) return;
    out.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        CardData card;
        ReadCard((*list)[i], card, path + "[" + std::to_string(i) + "]");
        out.push_back(std::move(card));
    }
}

void ReadSaveData(const ordered_json& j, SaveData& s) {
    ReadInt(j, "levelID", s.levelID, "saveData.levelID");
    ReadInt(j, "combo", s.combo, "saveData.combo");
    ReadInt(j, "score", s.score, "saveData.score");
    ReadInt(j, "swapsRemaining", s.swapsRemaining, "saveData.swapsRemaining");
    ReadCards(j, "activeCards", s.activeCards, "saveData.activeCards");
    ReadCards(j, "despawnedCards", s.despawnedCards, "saveData.despawnedCards");
    auto storage = j.find("storageCardData");
    if (storage != j.end()) {
        s.storageCardData.reset();
        if (!storage->is_null()) {
            CardData card;
            ReadCard(*storage, card, "saveData.storageCardData");
            s.storageCardData = std::move(card);
        }
    }
    if (const ordered_json* swap = Member(j, "swapCard")) ReadCard(*swap, s.swapCard, "saveData.swapCard");
    ReadBool(j, "extraLuck", s.extraLuck, "saveData.extraLuck");
    ReadBool(j, "doubleCoins", s.doubleCoins, "saveData.doubleCoins");
    ReadBool(j, "comboShield", s.comboShield, "saveData.comboShield");
}

std::int32_t ParseLevelKey(const std::string& key) {
    std::int32_t value = 0;
    const char* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, value);
    if (key.empty() || ec != std::errc{} || ptr != end) Fail("progressData.stars", "level id \"" + key + "\" is not a number");
    return value;
}

void ReadProgress(const ordered_json& j, ProgressData& p) {
    ReadInt(j, "unlockedLevel", p.unlockedLevel, "progressData.unlockedLevel");
    if (const ordered_json* stars = Object(j, "stars", "progressData.stars")) {
        p.stars.clear();
        for (const auto& [key, value] : stars->items()) {
            if (!value.is_number_integer()) Fail("progressData.stars." + key, "expected an integer");
            const auto count = value.get<std::int64_t>();
            if (count < INT32_MIN || count > INT32_MAX) Fail("progressData.stars." + key, "out of range");
            p.stars.emplace_back(ParseLevelKey(key), static_cast<std::int32_t>(count));
        }
    }
}

void ReadStorage(const ordered_json& j, ItemStorage& s) {
    const ordered_json* items = Array(j, "items", "storage.items");
    if (!items) return;
    s.items.clear();
    for (const auto& v : *items) {
        if (!v.is_number_integer()) Fail("storage.items", "expected integer counts");
        const auto count = v.get<std::int64_t>();
        if (count < INT32_MIN || count > INT32_MAX) Fail("storage.items", "count out of range");
        s.items.push_back(static_cast<std::int32_t>(count));
    }
}

ordered_json NullableString(const std::optional<std::string>& s) { return s ? ordered_json(*s) : ordered_json(nullptr); }

}  // namespace

void to_json(ordered_json& j, const ItemStorage& s) { j = ordered_json{{"items", s.items}}; }

void to_json(ordered_json& j, const ProgressData& p) {
    ordered_json stars = ordered_json::object();
    for (const auto& [level, count] : p.stars) stars[std::to_string(level)] = count;
    j = ordered_json::object();
    j["unlockedLevel"] = p.unlockedLevel;
    j["stars"] = std::move(stars);
}

void to_json(ordered_json& j, const SaveData& s) {
    j = ordered_json::object();
    j["levelID"] = s.levelID;
    j["combo"] = s.combo;
    j["score"] = s.score;
    j["swapsRemaining"] = s.swapsRemaining;
    j["activeCards"] = ordered_json::array();
    for (const CardData& c : s.activeCards) j["activeCards"].push_back(c);
    j["despawnedCards"] = ordered_json::array();
    for (const CardData& c : s.despawnedCards) j["despawnedCards"].push_back(c);
    j["storageCardData"] = s.storageCardData ? ordered_json(*s.storageCardData) : ordered_json(nullptr);
    j["swapCard"] = s.swapCard;
    j["extraLuck"] = s.extraLuck;
    j["doubleCoins"] = s.doubleCoins;
    j["comboShield"] = s.comboShield;
}

void to_json(ordered_json& j, const PlayerData& d) {
    j = ordered_json::object();
    j["playerFBName"] = NullableString(d.playerFBName);
    j["playerFBId"] = NullableString(d.playerFBId);
    j["saveData"] = d.saveData;
    j["savedLevel"] = d.savedLevel;
    j["progressData"] = d.progressData;
    j["storage"] = d.storage;
    j["playerSaveType"] = static_cast<std::int32_t>(d.playerSaveType);
    j["usingFirebase"] = d.usingFirebase;
    j["playerAppleFirebaseId"] = NullableString(d.playerAppleFirebaseId);
    j["firebaseID"] = NullableString(d.firebaseID);
    j["timestamp"] = d.timestamp;
    j["Coins"] = d.storage.items.empty() ? 0 : d.storage.items[0];
}

std::string SerializePlayerData(const PlayerData& data) { return ordered_json(data).dump(); }

PlayerData DeserializePlayerData(const std::string& text) {
    ordered_json j;
    try {
        j = ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw PlayerRecordError(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) throw PlayerRecordError("not a record object");

    // Absent members keep their zero value: no level saved is 0 here, as the record reads.
    PlayerData d;
    d.savedLevel = 0;
    ReadString(j, "playerFBName", d.playerFBName);
    ReadString(j, "playerFBId", d.playerFBId);
    if (const ordered_json* s = Object(j, "saveData", "saveData")) ReadSaveData(*s, d.saveData);
    ReadInt(j, "savedLevel", d.savedLevel, "savedLevel");
    if (const ordered_json* p = Object(j, "progressData", "progressData")) ReadProgress(*p, d.progressData);
    if (const ordered_json* s = Object(j, "storage", "storage")) {
        ReadStorage(*s, d.storage);
    } else {
        d.storage.Init();  // a record without counts starts them at zero
    }
    std::int32_t saveType = 0;
    ReadInt(j, "playerSaveType", saveType, "playerSaveType");
    if (saveType < 0 || saveType > static_cast<std::int32_t>(PlayerSaveType::Apple)) Fail("playerSaveType", "unknown kind");
    d.playerSaveType = static_cast<PlayerSaveType>(saveType);
    ReadBool(j, "usingFirebase", d.usingFirebase, "usingFirebase");
    ReadString(j, "playerAppleFirebaseId", d.playerAppleFirebaseId);
    ReadString(j, "firebaseID", d.firebaseID);
    ReadInt(j, "timestamp", d.timestamp, "timestamp");
    // Coins is read after the counts, whatever its place in the text.
    if (Member(j, "Coins")) {
        std::int32_t coins = 0;
        ReadInt(j, "Coins", coins, "Coins");
        d.SetCoins(coins);
    }
    return d;
}
