#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/card_data.h"

// One designer-made level: its layout, stock, difficulty, price and map flags.
struct LevelDefinition {
    // A board holds at most this many cards: with 54 card objects and 52 values, played cards
    // can then always be recycled for the next value.
    static constexpr std::size_t MaxCards = 50;

    std::int32_t price = 75;          // coins to start the level
    float difficulty = 0;             // chance that a revealed or drawn card helps, 0..1
    std::int16_t swapsRemaining = 0;  // swap cards incl. the first; 0 = 52 minus the board cards
    std::int32_t starsDifficulty = 0;
    std::vector<CardData> cards;  // the board layout
    CardStats startSwapCard{};    // number 0: a random first swap card
    float cameraUnitsSize = 32;   // world height the board needs
    std::string levelIcon;        // sprite name of the level's picture
    bool hasFreeze = false;
    bool isLevelHard = false;
    bool hasKeys = false;

    // The stock a fresh deal starts with, the first swap card included.
    std::int32_t TotalSwaps() const {
        return swapsRemaining != 0 ? swapsRemaining : 52 - static_cast<std::int32_t>(cards.size());
    }
};
