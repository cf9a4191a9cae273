/*
 * Keeps the two sound switches, the mixer and the preferences store in step, at start-up and on
 * each toggle.
 */
#include "shell/settings.h"

#include "platform/services/player_prefs.h"
#include "shell/volume_manager.h"

using Orvane::Services::PlayerPrefs;

void Settings::RestoreState() {
    // Without a stored key the switch keeps its current value, which starts as on.
    if (PlayerPrefs::HasKey(SoundsKeyName)) IsSoundOn = PlayerPrefs::GetInt(SoundsKeyName) == 1;
    if (PlayerPrefs::HasKey(MusicKeyName)) IsMusicOn = PlayerPrefs::GetInt(MusicKeyName) == 1;
    VolumeManager::MuteMusic(!IsMusicOn);
    VolumeManager::MuteSound(!IsSoundOn);
}

void Settings::ToggleSound() {
    // Passed before the flip: a switch that is on now has to mute.
    VolumeManager::MuteSound(IsSoundOn);
    IsSoundOn = !IsSoundOn;
    PlayerPrefs::SetInt(SoundsKeyName, IsSoundOn ? 1 : 0);
}

void Settings::ToggleMusic() {
    VolumeManager::MuteMusic(IsMusicOn);
    IsMusicOn = !IsMusicOn;
    PlayerPrefs::SetInt(MusicKeyName, IsMusicOn ? 1 : 0);
}
