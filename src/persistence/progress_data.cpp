/*
 * Records finished levels as a flat list of (level, stars) pairs and looks them up by linear
 * search. Finishing a level can only raise the unlocked level and that level's stars, while
 * adopting cloud data replaces both outright.
 */
#include "persistence/progress_data.h"

#include <algorithm>

#include "core/saturating.h"

ProgressData::StarsEntry* ProgressData::Find(std::int32_t levelID) {
    auto it =
        std::find_if(stars.begin(), stars.end(), [&](const StarsEntry& e) { return e.first == levelID; });
    return it == stars.end() ? nullptr : &*it;
}

const ProgressData::StarsEntry* ProgressData::Find(std::int32_t levelID) const {
    return const_cast<ProgressData*>(this)->Find(levelID);
}

// Completing level 4 unlocks level 5, and replaying level 2 afterwards leaves 5 in place. The
// saturating add keeps the largest id from wrapping.
void ProgressData::LevelCompleted(std::int32_t levelID, std::int32_t starsAmount) {
    const std::int32_t next = Saturating::Add(levelID, 1);
    if (unlockedLevel < next) unlockedLevel = next;
    if (StarsEntry* entry = Find(levelID)) {
        if (starsAmount > entry->second) entry->second = starsAmount;
    } else {
        stars.emplace_back(levelID, starsAmount);
    }
}

std::int32_t ProgressData::GetStars(std::int32_t key) const {
    const StarsEntry* entry = Find(key);
    return entry ? entry->second : 0;
}

std::int32_t ProgressData::GetTotalStars() const {
    std::int64_t total = 0;  // a 32-bit count per level cannot overflow 64 bits over any map
    for (const auto& [level, count] : stars) total += count;
    return Saturating::Clamp(total);
}

bool ProgressData::Replay(std::int32_t lvl) const {
    return Find(lvl) != nullptr;
}

// List positions become level ids, so {3, 2} gives (0, 3) and (1, 2).
void ProgressData::LoadData(const std::vector<std::int32_t>& starsData, std::int32_t unlockedLevelData) {
    unlockedLevel = unlockedLevelData;
    stars.clear();
    for (std::size_t i = 0; i < starsData.size(); ++i)
        stars.emplace_back(static_cast<std::int32_t>(i), starsData[i]);
}
