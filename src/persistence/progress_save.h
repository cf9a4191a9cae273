#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/player_data.h"

// The cloud record: the last completion time, the coins, the stars per level (index = level id)
// and the unlocked level. The server merges an upload into what it holds and returns the result,
// which the device then adopts in place.
struct ProgressSave {
    std::int64_t timeStamp = 0;
    std::int32_t coins = 0;
    std::vector<std::int32_t> progressList;
    std::int32_t unlockedLevel = 0;
    std::string firebaseID;  // the account the record belongs to; empty before the first upload

    static constexpr std::size_t kMaxLevels = 5000;

    // The device's side: stars by level id (levels never completed count 0).
    static ProgressSave FromPlayerData(PlayerData& data);
    // The upload's body for the server's save_progress.
    std::string UploadBody() const;
    // A record as the server answers it (the object, or a one-element array of it). Nothing when
    // any member is missing, of the wrong type or out of bounds, so a bad answer is ignored whole.
    static std::optional<ProgressSave> Parse(std::string_view json);
    // Adopts the record into the working copy: stars, unlocked level, coins and time stamp; the
    // booster counts, the level in progress and the identities stay as they are.
    void ApplyTo(PlayerData& data) const;

    bool operator==(const ProgressSave&) const = default;
};
