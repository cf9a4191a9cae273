#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "core/item_type.h"
#include "core/save_data.h"
#include "platform/engine/lifetime.h"

// Seams from the board to systems built around it (tutorials, spider webs, sound, the player
// record). Each stays unset until its system exists; the board then gets the neutral answer: no
// tutorial running, not a boss level, no sound, nothing saved. Level goals are card rules
// (core/card_rule.h).

class ITutorialGate {
public:
    virtual ~ITutorialGate() = default;
    virtual bool IsTutorial() const = 0;    // a tutorial is running
    virtual bool IsGameLocked() const = 0;  // the running tutorial blocks level input
};

class ISpiderBoss {
public:
    virtual ~ISpiderBoss() = default;
    virtual bool IsBossLevel() const = 0;
    // The spider is spinning: level input waits.
    virtual bool HoldsInput() const { return false; }
};

class ISoundEffects {
public:
    virtual ~ISoundEffects() = default;
    // A named effect clip ("wrongCard", "levelLost", ...).
    virtual void PlaySFX(std::string_view clip) = 0;
};

// The one door to the player record, for the game and for tests alike (the save controller
// implements it). A player action is one record write: saves asked for while an action runs
// land together when it ends, so a killed game resumes before or after the action, never
// between its parts.
class IPlayerRecordSave {
public:
    virtual ~IPlayerRecordSave() = default;
    // Writes the whole record (with the level in progress), or marks it for the running action.
    virtual void Save() = 0;
    // The player's highest unlocked level index (a new player: 0).
    virtual int HighestUnlockedLevel() const = 0;
    virtual void BeginAction() = 0;
    virtual void EndAction() = 0;

    // The wallet, slot 0 of the counts.
    virtual std::int32_t Coins() const = 0;
    virtual void SetCoins(std::int32_t coins) = 0;
    // Adds to the wallet; the count stops at the ends of its range.
    virtual void AddCoins(std::int32_t amount) = 0;
    // The count of one kind of item (a kind the record does not hold yet is added with 0).
    virtual std::int32_t Items(ItemType item) = 0;
    virtual void SetItems(ItemType item, std::int32_t count) = 0;

    // The level in progress: the snapshot last stored, and the capture that refreshes it at
    // every save until it is cleared or its owner expires.
    virtual const SaveData& SavedLevel() const = 0;
    virtual void SetLevelInProgress(Engine::Lifetime owner, std::function<SaveData()> capture) = 0;
    virtual void ClearLevelInProgress() = 0;
    // Forgets the level in progress and saves.
    virtual void ClearSaveData() = 0;
    // Records a completed level (unlock, stars, time), saves and uploads.
    virtual void LevelCompleted(std::int32_t levelID, std::int32_t starsAmount) = 0;
};

// One player action on the record: every save asked for while it lives is one write when the
// outermost action ends. Movable, so an action whose effect lands later (a bomb, a paid deal)
// can hold its write open until then.
class RecordAction {
public:
    RecordAction() = default;
    explicit RecordAction(IPlayerRecordSave* record) : _record(record) {
        if (_record) _record->BeginAction();
    }
    RecordAction(RecordAction&& other) noexcept : _record(std::exchange(other._record, nullptr)) {}
    RecordAction& operator=(RecordAction&& other) noexcept {
        if (this != &other) {
            End();
            _record = std::exchange(other._record, nullptr);
        }
        return *this;
    }
    RecordAction(const RecordAction&) = delete;
    RecordAction& operator=(const RecordAction&) = delete;
    ~RecordAction() { End(); }

    // Ends the action now: its write happens here (unless that record has gone meanwhile).
    void End();
    bool Running() const { return _record != nullptr; }

private:
    IPlayerRecordSave* _record = nullptr;
};

// Per-thread access for the static-style questions ("is a tutorial running?"), as each world
// runs on its own thread.
struct BoardPorts {
    static inline thread_local ITutorialGate* tutorial = nullptr;
    static inline thread_local ISpiderBoss* spiders = nullptr;
    static inline thread_local ISoundEffects* sound = nullptr;
    static inline thread_local IPlayerRecordSave* record = nullptr;

    static bool IsTutorial() { return tutorial && tutorial->IsTutorial(); }
    // A running tutorial or the spinning spider holds level input.
    static bool IsGameLocked() {
        return (tutorial && tutorial->IsGameLocked()) || (spiders && spiders->HoldsInput());
    }
    static bool IsBossLevel() { return spiders && spiders->IsBossLevel(); }
    static void PlaySFX(std::string_view clip) {
        if (sound) sound->PlaySFX(clip);
    }
    static int HighestUnlockedLevel() { return record ? record->HighestUnlockedLevel() : 0; }
    static void SaveRecord() {
        if (record) record->Save();
    }
    // A player action on the record (nothing when there is no record).
    static RecordAction Action() { return RecordAction(record); }
};

inline void RecordAction::End() {
    if (auto* open = std::exchange(_record, nullptr); open && open == BoardPorts::record) open->EndAction();
}
