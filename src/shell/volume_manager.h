#pragma once

// Mutes and unmutes the mixer's exposed volumes: -80 dB is silence, 0 dB full volume.
struct VolumeManager {
    static constexpr const char* SoundsKeyName = "soundsVolume";
    static constexpr const char* MusicKeyName = "musicVolume";
    static constexpr float MutedDb = -80.f;

    static void MuteMusic(bool mute);
    static void MuteSound(bool mute);
};
