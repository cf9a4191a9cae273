#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

// The spider's tuning, one for the whole pack: which levels are boss levels and how it webs.
struct SpiderData {
    std::vector<std::int32_t> bossLevels;  // level ids (0 is the first level)
    std::int32_t lockAmount = 3;           // moves a web holds its card
    std::int32_t lockFrequency = 3;        // counted moves between two rounds (at most 255)
    std::int32_t minCards = 2;             // open, free cards the spider always leaves
    std::int32_t cardsOnStart = 2;         // webs of the opening round
    std::int32_t cardsPerMove = 1;         // webs of each later round

    bool IsBossLevel(std::int32_t level) const {
        return std::find(bossLevels.begin(), bossLevels.end(), level) != bossLevels.end();
    }
};
