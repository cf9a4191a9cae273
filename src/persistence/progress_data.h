#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// The unlocked level and the best stars of every completed level. The stars entries keep the
// order in which levels were first completed (the cloud record's list is built from that order).
struct ProgressData {
    using StarsEntry = std::pair<std::int32_t, std::int32_t>;  // level id, stars

    std::int32_t unlockedLevel = 0;
    std::vector<StarsEntry> stars;

    void LevelCompleted(std::int32_t levelID, std::int32_t starsAmount);
    std::int32_t GetStars(std::int32_t key) const;
    std::int32_t GetTotalStars() const;
    // True when the level was completed before.
    bool Replay(std::int32_t lvl) const;
    // Adopts a cloud record: level i gets starsData[i].
    void LoadData(const std::vector<std::int32_t>& starsData, std::int32_t unlockedLevelData);

    bool operator==(const ProgressData&) const = default;

private:
    StarsEntry* Find(std::int32_t levelID);
    const StarsEntry* Find(std::int32_t levelID) const;
};
