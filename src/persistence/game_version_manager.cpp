#include "persistence/game_version_manager.h"

#include "platform/services/player_prefs.h"

using Orvane::Services::PlayerPrefs;

void GameVersionManager::Start() {
    CurrentVersion = applicationVersion;
    const std::string stored = PlayerPrefs::GetString(VersionKey, "");
    if (stored == CurrentVersion) return;
    // The first run after installation is not an update.
    if (!stored.empty()) WasGameUpdated = true;
    PlayerPrefs::SetString(VersionKey, CurrentVersion);
}
