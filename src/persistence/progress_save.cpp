/*
 * Converts between the player record and the cloud's JSON record. An upload goes from player data
 * to a dense star list to text. An answer is parsed and bounds-checked into a separate value, so a
 * rejected one leaves the player data untouched. The account id is read from an answer but is
 * neither uploaded nor applied.
 */
#include "persistence/progress_save.h"

#include <nlohmann/json.hpp>

namespace {

template <class T>
std::optional<T> Bounded(const nlohmann::json& object, const char* key, std::int64_t low, std::int64_t high) {
    if (!object.contains(key) || !object[key].is_number_integer()) return std::nullopt;
    // An unsigned number above INT64_MAX turns negative here and then fails the lower bound, which
    // is 0 at each call.
    const std::int64_t value = object[key].get<std::int64_t>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<T>(value);
}

}  // namespace

ProgressSave ProgressSave::FromPlayerData(PlayerData& data) {
    ProgressSave save;
    save.timeStamp = data.timestamp;
    save.coins = data.Coins();
    save.unlockedLevel = data.progressData.unlockedLevel;
    save.firebaseID = data.firebaseID.value_or("");
    for (const auto& [level, stars] : data.progressData.stars) {
        // Checked before the resize, so a stray id can neither index below zero nor grow the list
        // past 5000 entries.
        if (level < 0 || static_cast<std::size_t>(level) >= kMaxLevels) continue;
        // Gaps are filled with 0: a first entry for level 4 with 3 stars gives {0, 0, 0, 0, 3}.
        if (save.progressList.size() <= static_cast<std::size_t>(level))
            save.progressList.resize(level + 1, 0);
        save.progressList[level] = stars;
    }
    return save;
}

std::string ProgressSave::UploadBody() const {
    return nlohmann::json{{"time_stamp", timeStamp},
                          {"coins", coins},
                          {"progress_list", progressList},
                          {"unlocked_level", unlockedLevel}}
        .dump();
}

std::optional<ProgressSave> ProgressSave::Parse(std::string_view json) {
    // Exceptions are off: malformed text yields a discarded value, which fails the object test
    // below.
    nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_array() && value.size() == 1) value = value[0];
    if (!value.is_object()) return std::nullopt;
    ProgressSave save;
    const auto timeStamp = Bounded<std::int64_t>(value, "time_stamp", 0, INT64_MAX);
    const auto coins = Bounded<std::int32_t>(value, "coins", 0, INT32_MAX);
    const auto unlocked =
        Bounded<std::int32_t>(value, "unlocked_level", 0, static_cast<std::int64_t>(kMaxLevels));
    if (!timeStamp || !coins || !unlocked) return std::nullopt;
    if (!value.contains("progress_list") || !value["progress_list"].is_array() ||
        value["progress_list"].size() > kMaxLevels)
        return std::nullopt;
    for (const auto& stars : value["progress_list"]) {
        if (!stars.is_number_integer() || stars.get<std::int64_t>() < 0 || stars.get<std::int64_t>() > 3)
            return std::nullopt;
        save.progressList.push_back(stars.get<std::int32_t>());
    }
    if (value.contains("account_id")) {
        if (!value["account_id"].is_string()) return std::nullopt;
        save.firebaseID = value["account_id"].get<std::string>();
    }
    save.timeStamp = *timeStamp;
    save.coins = *coins;
    save.unlockedLevel = *unlocked;
    return save;
}

// {3, 0, 2} becomes (0, 3) and (2, 2), in level order rather than the order of first completion.
void ProgressSave::ApplyTo(PlayerData& data) const {
    // Levels with no stars in the list were never completed: they stay out of the stars map.
    std::vector<ProgressData::StarsEntry> stars;
    for (std::size_t level = 0; level < progressList.size(); ++level)
        if (progressList[level] > 0)
            stars.emplace_back(static_cast<std::int32_t>(level), progressList[level]);
    data.progressData.unlockedLevel = unlockedLevel;
    data.progressData.stars = std::move(stars);
    data.SetCoins(coins);
    data.timestamp = timeStamp;
}
