/*
 * Holds a non-owning pointer to the installed store for each thread and falls back to a
 * thread-local memory store while that pointer is null.
 */
#include "platform/services/player_prefs.h"

namespace Orvane::Services {
namespace {
thread_local PreferencesStore* installed = nullptr;
}

void PlayerPrefs::SetStore(PreferencesStore* store) {
    installed = store;
}

PreferencesStore& PlayerPrefs::store() {
    thread_local MemoryPreferencesStore fallback;
    return installed ? *installed : fallback;
}

ScopedPlayerPrefs::ScopedPlayerPrefs() : store_(&own_), previous_(installed) {
    installed = store_;
}

ScopedPlayerPrefs::ScopedPlayerPrefs(PreferencesStore& store) : store_(&store), previous_(installed) {
    installed = store_;
}

// Restores the saved pointer, so nested scopes must end in reverse order on the same thread.
ScopedPlayerPrefs::~ScopedPlayerPrefs() {
    installed = previous_;
}

}  // namespace Orvane::Services
