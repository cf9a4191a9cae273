#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/preferences_store.h"

namespace Orvane::Services {

// The static preferences door the game calls (save record, settings, tutorial flags), over the
// store installed on the current thread. The app installs the SQLite store; tests install their
// own. With none installed a thread gets its own memory store, so nothing is written to disk by
// accident. Writes return whether the value was stored.
class PlayerPrefs {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return store().GetInt(key, defaultValue);
    }
    static bool SetInt(std::string_view key, std::int32_t value) { return store().SetInt(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return store().GetString(key, defaultValue);
    }
    static bool SetString(std::string_view key, std::string_view value) {
        return store().SetString(key, value);
    }
    static std::optional<std::string> FindString(std::string_view key) { return store().FindString(key); }
    static bool HasKey(std::string_view key) { return store().HasKey(key); }
    static bool MoveKey(std::string_view from, std::string_view to) { return store().MoveKey(from, to); }
    static bool DeleteKey(std::string_view key) { return store().DeleteKey(key); }
    static bool DeleteAll() { return store().DeleteAll(); }
    static bool Save() { return store().Save(); }
    static std::filesystem::path TakeDamagedCopy() { return store().TakeDamagedCopy(); }
    static bool LastReadFailed() { return store().LastReadFailed(); }

    // The caller keeps `store` alive while it is installed; nullptr goes back to the memory store.
    static void SetStore(PreferencesStore* store);
    static PreferencesStore& store();
};

// Installs a store for the current scope (a fresh memory store when none is given) and puts the
// previous one back afterwards: what a test needs to start from empty preferences.
class ScopedPlayerPrefs {
public:
    ScopedPlayerPrefs();
    explicit ScopedPlayerPrefs(PreferencesStore& store);
    ~ScopedPlayerPrefs();
    ScopedPlayerPrefs(const ScopedPlayerPrefs&) = delete;
    ScopedPlayerPrefs& operator=(const ScopedPlayerPrefs&) = delete;

    PreferencesStore& store() { return *store_; }

private:
    MemoryPreferencesStore own_;
    PreferencesStore* store_;
    PreferencesStore* previous_;
};

}  // namespace Orvane::Services
