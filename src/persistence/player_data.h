#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/save_data.h"
#include "persistence/item_storage.h"
#include "persistence/player_save_type.h"
#include "persistence/progress_data.h"

// The whole player record, stored as one JSON text under "pd". Strings that were never set are
// empty optionals (written as null).
struct PlayerData {
    std::optional<std::string> playerFBName;
    std::optional<std::string> playerFBId;
    SaveData saveData;
    std::int32_t savedLevel = -1;  // the level whose state saveData holds; -1 when none
    ProgressData progressData;
    ItemStorage storage;
    PlayerSaveType playerSaveType = PlayerSaveType::Local;
    bool usingFirebase = false;
    std::optional<std::string> playerAppleFirebaseId;
    std::optional<std::string> firebaseID;
    std::int64_t timestamp = 0;  // Unix seconds of the last completion (or adopted cloud record)

    std::int32_t Coins() { return storage.Get(ItemType::Coins); }
    void SetCoins(std::int32_t value) { storage.Set(ItemType::Coins, value); }

    // A new player's record: six zero counts, nothing unlocked beyond level 0, no level saved.
    static PlayerData NewPlayer() {
        PlayerData data;
        data.storage.Init();
        return data;
    }
};
