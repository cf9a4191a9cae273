#pragma once
#include <string_view>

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
};

class ISoundEffects {
public:
    virtual ~ISoundEffects() = default;
    // A named effect clip ("wrongCard", "levelLost", ...).
    virtual void PlaySFX(std::string_view clip) = 0;
};

class IPlayerRecordSave {
public:
    virtual ~IPlayerRecordSave() = default;
    virtual void Save() = 0;
    // The player's highest unlocked level index (a new player: 0).
    virtual int HighestUnlockedLevel() const = 0;
};

// Per-thread access for the static-style questions ("is a tutorial running?"), as each world
// runs on its own thread.
struct BoardPorts {
    static inline thread_local ITutorialGate* tutorial = nullptr;
    static inline thread_local ISpiderBoss* spiders = nullptr;
    static inline thread_local ISoundEffects* sound = nullptr;
    static inline thread_local IPlayerRecordSave* record = nullptr;

    static bool IsTutorial() { return tutorial && tutorial->IsTutorial(); }
    static bool IsGameLocked() { return tutorial && tutorial->IsGameLocked(); }
    static bool IsBossLevel() { return spiders && spiders->IsBossLevel(); }
    static void PlaySFX(std::string_view clip) {
        if (sound) sound->PlaySFX(clip);
    }
    static int HighestUnlockedLevel() { return record ? record->HighestUnlockedLevel() : 0; }
    static void SaveRecord() {
        if (record) record->Save();
    }
};
