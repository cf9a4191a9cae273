#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/board_ports.h"
#include "persistence/player_data.h"
#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/single_instance.h"

// Uploads the player record to the cloud (the cloud save's side of a save).
class ICloudUpload {
public:
    virtual ~ICloudUpload() = default;
    virtual void SaveToFirebase(const PlayerData& data) = 0;
};

// Keeps the player record for the whole run: loads "pd" when created and rewrites the whole
// record on every change, one write per player action. While a level is being played, every
// save also captures that level, so a game killed at any moment resumes where it was.
class SaveController : public Engine::Component,
                       public Engine::SingleInstance<SaveController>,
                       public IPlayerRecordSave {
public:
    static constexpr const char* IDKey = "id";
    static constexpr const char* PlayerDataKey = "pd";
    // Where an unreadable "pd" is moved, whatever its type (with ".2", ".3", ... when that key
    // already holds an earlier one).
    static constexpr const char* UnreadableRecordKey = "pd.unreadable";
    // 1 while the player has not yet been told that a damaged store was set aside.
    static constexpr const char* DamagedStoreNoticeKey = "damagedStoreNotice";
    static constexpr const char* DamagedStoreNoticeTerm = "Alert/SaveDamaged";

    PlayerData playerData;
    static inline thread_local bool _requestComplete = false;
    ICloudUpload* cloudSave = nullptr;  // designer-set
    bool isFacebookActive = false;

    static SaveController* Instance() { return SingleInstance<SaveController>::Instance(); }

    ::SaveData& SaveData() { return playerData.saveData; }

    // Reads "pd": a new player's record when there is none. An unreadable record (a text that is
    // no record, or a value of another type) is moved to UnreadableRecordKey before a new record
    // is started; if it cannot be moved, `protect` is set and "pd" must not be written in this run.
    static PlayerData GetLocalPlayerData(bool* protect = nullptr);
    std::string GetPlayerDataString() const;

    // Inside a player action the write waits for the action's end (the upload with it).
    void Save(bool firebaseSave);
    void LevelCompleted(std::int32_t levelID, std::int32_t starsAmount) override;
    // Stores a captured level as it is (`lvl` is not used: the state names its level).
    void SaveLevel(const ::SaveData& levelState, std::int32_t lvl);
    // Forgets the level in progress, and stops capturing it.
    void ClearSaveData() override;
    void SaveToFirebase();

    // IPlayerRecordSave: the one door of the game to the record.
    void Save() override { Save(false); }
    int HighestUnlockedLevel() const override { return playerData.progressData.unlockedLevel; }
    void BeginAction() override { ++_actionDepth; }
    void EndAction() override;
    std::int32_t Coins() const override {
        const auto& items = playerData.storage.items;
        return items.empty() ? 0 : items[0];
    }
    void SetCoins(std::int32_t coins) override { playerData.SetCoins(coins); }
    void AddCoins(std::int32_t amount) override { playerData.storage.Add(ItemType::Coins, amount); }
    std::int32_t Items(ItemType item) override { return playerData.storage.Get(item); }
    void SetItems(ItemType item, std::int32_t count) override { playerData.storage.Set(item, count); }
    const ::SaveData& SavedLevel() const override { return playerData.saveData; }
    // The running level, captured at every save while it is set (the level driver sets it when
    // a level has loaded and clears it when the level ends).
    // The capture is dropped once `owner` expires; the last captured state stays in the record.
    void SetLevelInProgress(Engine::Lifetime owner, std::function<::SaveData()> capture) override {
        _captureOwner = std::move(owner);
        _levelCapture = std::move(capture);
    }
    void ClearLevelInProgress() override { _levelCapture = nullptr; }
    bool HasLevelInProgress() const { return _levelCapture && _captureOwner.Alive(); }

    bool recordProtected() const { return _recordProtected; }
    // Record texts actually written to the store in this run (a save that changes nothing
    // writes nothing).
    int writes() const { return _writes; }
    // True once after the store was found damaged and started afresh: the caller tells the player.
    // The notice waits in the store until taken, so a run that ends first still shows it later.
    static bool TakeDamagedStoreNotice();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Write();
    static void NoteDamagedStore();

    std::function<::SaveData()> _levelCapture;
    std::string _lastWritten;
    int _writes = 0;
    int _actionDepth = 0;
    bool _savePending = false;
    bool _uploadPending = false;
    Engine::Lifetime _captureOwner;
    bool _recordProtected = false;
};
