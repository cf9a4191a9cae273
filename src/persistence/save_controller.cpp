/*
 * Loads the player record from the local store, keeps it in memory and writes it back as one text,
 * with an optional cloud upload. Loading either uses the stored text, starts afresh, or first
 * moves an unreadable value aside; when that value cannot be read or kept, writing is blocked for
 * the run. Saves requested inside an action are merged and carried out when the outermost action
 * ends. A save refreshes the running level's snapshot, then writes locally, then uploads if asked.
 */
#include "persistence/save_controller.h"

#include <filesystem>
#include <optional>

#include "core/ui_manager.h"
#include "persistence/player_data_json.h"
#include "persistence/time_helper.h"
#include "platform/engine/game_object.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"

using Orvane::Services::Log;
using Orvane::Services::PlayerPrefs;

namespace {

// The first backup key that holds nothing: an earlier backup is never overwritten.
std::string FreeBackupKey() {
    std::string key = SaveController::UnreadableRecordKey;
    for (int n = 2; PlayerPrefs::HasKey(key); ++n)
        key = std::string(SaveController::UnreadableRecordKey) + "." + std::to_string(n);
    return key;
}

// What "pd" holds, as far as the store can tell.
struct StoredRecord {
    std::optional<std::string> text;
    bool present = false;
    bool readFailed = false;  // the store could not tell: nothing is known of what it holds
};

StoredRecord ReadStoredRecord() {
    StoredRecord r;
    r.text = PlayerPrefs::FindString(SaveController::PlayerDataKey);
    // Taken before the next store call, since that call may change the flag; a failure in either
    // read counts.
    r.readFailed = PlayerPrefs::LastReadFailed();
    // A key without a text means the value has another type, which the loader moves aside.
    r.present = r.text || PlayerPrefs::HasKey(SaveController::PlayerDataKey);
    r.readFailed = r.readFailed || PlayerPrefs::LastReadFailed();
    return r;
}

// A new record that must not be saved over what the store holds.
PlayerData NewUnsavedPlayer(const std::string& why, bool* protect) {
    Log::Error(why + "; it will not be overwritten in this run");
    Log::Warning("Starting a new player record without saving it");
    if (protect) *protect = true;
    return PlayerData::NewPlayer();
}

// Keeps the player's only copy, whatever its type, before anything may write "pd" again.
PlayerData KeepAsideAndStartNew(const std::string& why, bool* protect) {
    const std::string key = FreeBackupKey();
    // A reported move is not enough: the old key must also be gone, or later writes could destroy
    // the only copy.
    if (!PlayerPrefs::MoveKey(SaveController::PlayerDataKey, key) ||
        PlayerPrefs::HasKey(SaveController::PlayerDataKey))
        return NewUnsavedPlayer("Player record unreadable (" + why + ") and could not be kept", protect);
    Log::Error("Player record unreadable (" + why + "); kept it under \"" + key + "\"");
    Log::Warning("Starting a new player record");
    return PlayerData::NewPlayer();
}

}  // namespace

PlayerData SaveController::GetLocalPlayerData(bool* protect) {
    if (protect) *protect = false;
    const StoredRecord stored = ReadStoredRecord();
    // Tested first, because a failed read could otherwise pass for a new player and the next save
    // would replace the real record.
    if (stored.readFailed) return NewUnsavedPlayer("Player record could not be read", protect);
    if (!stored.present || (stored.text && stored.text->empty())) return PlayerData::NewPlayer();
    if (!stored.text) return KeepAsideAndStartNew("not stored as a text", protect);
    try {
        return DeserializePlayerData(*stored.text);
    } catch (const Orvane::Services::JsonRecordError& e) {
        return KeepAsideAndStartNew(e.what(), protect);
    }
}

void SaveController::NoteDamagedStore() {
    const std::filesystem::path copy = PlayerPrefs::TakeDamagedCopy();
    if (copy.empty()) return;
    Log::Warning("The saved game was damaged and starts afresh; the damaged file is kept as '" +
                 copy.string() + "'");
    PlayerPrefs::SetInt(DamagedStoreNoticeKey, 1);
}

bool SaveController::TakeDamagedStoreNotice() {
    if (PlayerPrefs::GetInt(DamagedStoreNoticeKey) != 1) return false;
    PlayerPrefs::DeleteKey(DamagedStoreNoticeKey);
    return true;
}

void SaveController::Awake() {
    if (!ClaimInstance(this)) return;
    NoteDamagedStore();
    playerData = GetLocalPlayerData(&_recordProtected);
    BoardPorts::record = this;
}

void SaveController::OnDestroy() {
    // A duplicate that failed to claim the instance in Awake must not unhook the one in use.
    if (BoardPorts::record == this) BoardPorts::record = nullptr;
    ReleaseInstance(this);
}

std::string SaveController::GetPlayerDataString() const {
    return SerializePlayerData(playerData);
}

void SaveController::Save(bool firebaseSave) {
    if (_actionDepth > 0) {
        _savePending = true;
        // Once asked for, the upload stays pending even if a later request in the same action does
        // not want it.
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
    // Only the outermost end saves, and an unmatched end is ignored. Begin, Begin, Save(true),
    // Save(false), End, End gives one Save(true) at the second End.
    if (_actionDepth == 0 || --_actionDepth > 0 || !_savePending) return;
    const bool upload = _uploadPending;
    // Cleared before saving, so an action begun and ended by the level capture does not repeat
    // this save.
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
    // Remembered only after a successful write, so a text that failed is tried again at the next
    // save.
    _lastWritten = std::move(text);
    ++_writes;
}

void SaveController::LevelCompleted(std::int32_t levelID, std::int32_t starsAmount) {
    playerData.timestamp = TimeHelper::GetUnixTimestamp();
    playerData.progressData.LevelCompleted(levelID, starsAmount);
    Save(true);
}

// Writes at once: neither an open action nor the running level's capture affects it.
void SaveController::SaveLevel(const ::SaveData& levelState, std::int32_t) {
    playerData.saveData = levelState;
    playerData.savedLevel = levelState.levelID;
    Write();
}

void SaveController::ClearSaveData() {
    ClearLevelInProgress();  // a cleared snapshot is no level in progress
    playerData.saveData.Clear();
    // Not 0, which is a real level id.
    playerData.savedLevel = -1;
    UIManager::LoadFromSave = false;
    Save(false);
}

void SaveController::SaveToFirebase() {
    if (cloudSave) cloudSave->SaveToFirebase(playerData);
}
