#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "core/card_data.h"

// The level in progress, as captured at the level flow's save points and read back to resume it.
struct SaveData {
    std::int32_t levelID = 0;
    std::int32_t combo = 0;
    std::int32_t score = 0;
    std::int32_t swapsRemaining = 0;       // the stock, the swap card not counted
    std::vector<CardData> activeCards;     // board cards in pool order, the swap card among them
    std::vector<CardData> despawnedCards;  // played cards, oldest first
    std::optional<CardData> storageCardData;
    CardStats swapCard{};
    // Pre-level boosters of the level.
    bool extraLuck = false;
    bool doubleCoins = false;
    bool comboShield = false;

    // Forgets the cards; the other members keep their values.
    void Clear() {
        activeCards.clear();
        despawnedCards.clear();
    }
    bool SaveAvailable() const { return !activeCards.empty(); }
};
