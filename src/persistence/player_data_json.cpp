#include "persistence/player_data_json.h"

#include <limits>

#include "core/card_data_json.h"
#include "core/scores_controller.h"

namespace {

constexpr std::int32_t kIntTop = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMostStars = 3;  // a completed level has one to three stars
// The stock is a count of cards, as wide as a level's swapsRemaining.
constexpr std::int32_t kLargestStock = std::numeric_limits<std::int16_t>::max();

std::int32_t CoinsOf(const PlayerData& d) {
    return d.storage.items.empty() ? 0 : d.storage.items[0];
}
void SetCoinsOf(PlayerData& d, std::int32_t coins) {
    d.SetCoins(coins);
}

}  // namespace

namespace Orvane::Services {

template <>
struct JsonMembers<ItemStorage> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("items", &ItemStorage::items).Clamped(0, kIntTop)};
    }
};

template <>
struct JsonMembers<ProgressData> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("unlockedLevel", &ProgressData::unlockedLevel).Clamped(0, kIntTop),
                          JsonField("stars", &ProgressData::stars).Clamped(0, kMostStars)};
    }
};

template <>
struct JsonMembers<SaveData> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("levelID", &SaveData::levelID).Clamped(0, kIntTop),
                          JsonField("combo", &SaveData::combo).Clamped(0, ScoresController::MaxCombo),
                          JsonField("score", &SaveData::score).Clamped(0, kIntTop),
                          JsonField("swapsRemaining", &SaveData::swapsRemaining).Clamped(0, kLargestStock),
                          JsonField("activeCards", &SaveData::activeCards),
                          JsonField("despawnedCards", &SaveData::despawnedCards),
                          JsonField("storageCardData", &SaveData::storageCardData),
                          JsonField("swapCard", &SaveData::swapCard),
                          JsonField("extraLuck", &SaveData::extraLuck),
                          JsonField("doubleCoins", &SaveData::doubleCoins),
                          JsonField("comboShield", &SaveData::comboShield)};
    }
};

template <>
struct JsonMembers<PlayerData> {
    static constexpr auto Fields() {
        return std::tuple{
            JsonField("playerFBName", &PlayerData::playerFBName),
            JsonField("playerFBId", &PlayerData::playerFBId), JsonField("saveData", &PlayerData::saveData),
            JsonField("savedLevel", &PlayerData::savedLevel).Clamped(-1, kIntTop),
            JsonField("progressData", &PlayerData::progressData), JsonField("storage", &PlayerData::storage),
            JsonField("playerSaveType", &PlayerData::playerSaveType)
                .Within(0, static_cast<int>(PlayerSaveType::Apple)),
            JsonField("usingFirebase", &PlayerData::usingFirebase),
            JsonField("playerAppleFirebaseId", &PlayerData::playerAppleFirebaseId),
            JsonField("firebaseID", &PlayerData::firebaseID),
            JsonField("timestamp", &PlayerData::timestamp)
                .Clamped(0, std::numeric_limits<std::int64_t>::max()),
            // Read after the counts, whatever its place in the text: it sets slot 0.
            JsonProperty("Coins", &CoinsOf, &SetCoinsOf).Clamped(0, kIntTop)};
    }
};

}  // namespace Orvane::Services

std::string SerializePlayerData(const PlayerData& data) {
    return Orvane::Services::ToJsonText(data);
}

PlayerData DeserializePlayerData(const std::string& text) {
    using namespace Orvane::Services;
    const Json j = ParseJson(text);
    if (!j.is_object())
        throw JsonRecordError("", std::string("not a record object (found ") + j.type_name() + ")");
    // Absent members keep their zero value: no level saved is 0 here, as the record reads; a
    // record without counts starts them at zero.
    PlayerData d = PlayerData::NewPlayer();
    d.savedLevel = 0;
    FromJson(j, d);
    // An empty count list holds no coin slot, which the next read's "Coins" would add: start it
    // with every count at zero, so a record reads back as it was written.
    if (d.storage.items.empty()) d.storage.Init();
    return d;
}
