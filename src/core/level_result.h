#pragma once
#include <cstdint>

#include "core/saturating.h"

// What a won level pays, handed to the complete popup, missions and analytics.
struct LevelResult {
    static constexpr std::int32_t CoinsPerStar = 30;

    std::int32_t coinsEarned = 0;  // plays and combo awards, already in the wallet
    std::int32_t levelReward = 0;  // the swaps left, paid at the end
    std::int32_t starsAmount = 0;

    std::int32_t starsReward() const { return Saturating::Multiply(starsAmount, CoinsPerStar); }
    std::int32_t totalCoins() const {
        return Saturating::Add(Saturating::Add(coinsEarned, levelReward), starsReward());
    }

    bool operator==(const LevelResult&) const = default;
};
