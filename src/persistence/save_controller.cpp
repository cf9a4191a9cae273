#include "persistence/save_controller.h"

#include "persistence/player_data_json.h"
#include "persistence/time_helper.h"
#include "platform/engine/game_object.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"
#include "progression/ui_manager.h"

using Orvane::Services::Log;
using Orvane::Services::PlayerPrefs;

namespace {

// The first backup key that is free or already holds this very text: an earlier backup of a
// different text is never overwritten.
std::string BackupKeyFor(const std::string& text) {
    std::string key = SaveController::UnreadableRecordKey;
    for (int n = 2;; ++n) {
        if (!PlayerPrefs::HasKey(key) || PlayerPrefs::GetString(key) == text) return key;
        key = std::string(SaveController::UnreadableRecordKey) + "." + std::to_string(n);
    }
}

}  // namespace

PlayerData SaveController::GetLocalPlayerData(bool* protect) {
    if (protect) *protect = false;
    const std::string text = PlayerPrefs::GetString(PlayerDataKey, "");
    if (text.empty()) return PlayerData::NewPlayer();
    try {
        return DeserializePlayerData(text);
    } catch (const PlayerRecordError& e) {
        // Keep the player's only copy before anything may write "pd" again.
        const std::string key = BackupKeyFor(text);
        const bool kept = PlayerPrefs::SetString(key, text) && PlayerPrefs::GetString(key) == text;
        if (kept) {
            Log::Error(std::string("Player record unreadable (") + e.what() + "); kept it under \"" + key + "\"");
            Log::Warning("Starting a new player record");
        } else {
            Log::Error(std::string("Player record unreadable (") + e.what() +
                       ") and could not be kept; it will not be overwritten in this run");
            Log::Warning("Starting a new player record without saving it");
            if (protect) *protect = true;
        }
        return PlayerData::NewPlayer();
    }
}

void SaveController::Awake() {
    if (!ClaimInstance(this)) return;
    playerData = GetLocalPlayerData(&_recordProtected);
    BoardPorts::record = this;
}

void SaveController::OnDestroy() {
    if (BoardPorts::record == this) BoardPorts::record = nullptr;
    ReleaseInstance(this);
}

std::string SaveController::GetPlayerDataString() const { return SerializePlayerData(playerData); }

void SaveController::Save(bool firebaseSave) {
    if (_actionDepth > 0) {
        _savePending = true;
        _uploadPending = _uploadPending || firebaseSave;
        return;
    }
    if (HasLevelInProgress()) {
        playerData.saveData = _levelCapture();
        playerData.savedLevel = playerData.saveData.levelID;
    }
    Write();
    if (firebaseSave) SaveToFirebase();
}

void SaveController::EndAction() {
    if (_actionDepth == 0 || --_actionDepth > 0 || !_savePending) return;
    const bool upload = _uploadPending;
    _savePending = _uploadPending = false;
    Save(upload);
}

void SaveController::Write() {
    if (_recordProtected) {
        Log::Error("Player record not saved: the unreadable record could not be kept");
        return;
    }
    std::string text = GetPlayerDataString();
    if (text == _lastWritten) return;
    if (!PlayerPrefs::SetString(PlayerDataKey, text)) {
        Log::Error("Player record could not be saved");
        return;
    }
    _lastWritten = std::move(text);
    ++_writes;
}

void SaveController::LevelCompleted(std::int32_t levelID, std::int32_t starsAmount) {
    playerData.timestamp = TimeHelper::GetUnixTimestamp();
    playerData.progressData.LevelCompleted(levelID, starsAmount);
    Save(true);
}

void SaveController::SaveLevel(const ::SaveData& levelState, std::int32_t) {
    playerData.saveData = levelState;
    playerData.savedLevel = levelState.levelID;
    Write();
}

void SaveController::ClearSaveData() {
    ClearLevelInProgress();  // a cleared snapshot is no level in progress
    playerData.saveData.Clear();
    playerData.savedLevel = -1;
    UIManager::LoadFromSave = false;
    Save(false);
}

void SaveController::SaveToFirebase() {
    if (cloudSave) cloudSave->SaveToFirebase(playerData);
}
