#pragma once

// The two sound switches, shared by the settings screens, kept in the preferences store as
// 1 (on) or 0 (off) under "soundsVolume" and "musicVolume".
struct Settings {
    static constexpr const char* SoundsKeyName = "soundsVolume";
    static constexpr const char* MusicKeyName = "musicVolume";

    static inline thread_local bool IsSoundOn = true;
    static inline thread_local bool IsMusicOn = true;

    // At start-up: the stored switches, and the mixer muted to match.
    static void RestoreState();
    static void ToggleSound();
    static void ToggleMusic();
};
