// The player record reader: any stored text is read or refused with the one record error, the
// counts it reads mean something, and what it reads writes back to a text that reads the same.
#include "fuzz_target.h"
#include "persistence/player_data_json.h"

namespace {

bool ReadPlayerRecord(std::string_view input) {
    PlayerData record;
    try {
        record = DeserializePlayerData(std::string(input));
    } catch (const Orvane::Services::JsonRecordError&) {
        return false;
    }
    for (std::int32_t count : record.storage.items) FuzzCheck(count >= 0, "no negative coin or item count");
    for (const auto& [level, stars] : record.progressData.stars)
        FuzzCheck(stars >= 0 && stars <= 3, "0 to 3 stars");
    const SaveData& level = record.saveData;
    FuzzCheck(level.score >= 0 && level.combo >= 0 && level.swapsRemaining >= 0,
              "no negative score, combo or stock");
    FuzzCheck(record.savedLevel >= -1 && record.timestamp >= 0, "saved level and time in range");

    const std::string written = SerializePlayerData(record);
    std::string again;
    try {
        again = SerializePlayerData(DeserializePlayerData(written));
    } catch (const Orvane::Services::JsonRecordError& e) {
        FuzzFailure(std::string("a written record does not read back: ") + e.what());
    }
    FuzzCheck(again == written, "writing what was read back gives the same text");
    return true;
}

}  // namespace

PEAKS_FUZZ_TARGET("player_record", ReadPlayerRecord);
