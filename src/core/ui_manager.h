#pragma once
#include <cstdint>

// The choice carried from the quest map into the game scene and back. Plain statics that survive
// scene loads; per thread, as every world runs on its own thread.
struct UIManager {
    static inline thread_local std::int32_t LevelToLoad = 0;
    static inline thread_local bool LoadFromSave = false;       // resume the saved level in progress
    static inline thread_local bool WasLevelCompleted = false;  // set on a win, read by the map
    static inline thread_local bool Replay = false;             // the chosen level was completed before
    // Pre-level boosters chosen for the level.
    static inline thread_local bool DoubleCoins = false;
    static inline thread_local bool ComboShield = false;
    static inline thread_local bool ExtraLuck = false;

    static void ResetLevelBoosters() {
        DoubleCoins = false;
        ComboShield = false;
        ExtraLuck = false;
    }
};
