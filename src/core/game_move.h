#pragma once
#include <cstdint>
#include <vector>

#include "core/card_data.h"

class Card;

enum class GameMoveType : std::int32_t {
    CardSwap = 0,
    CardClicked = 1,
    CardStored = 2,
    StorageCardTaken = 3
};

// One entry of the undo history. Cards are pool objects that live as long as the game scene.
struct GameMove {
    GameMoveType MoveType = GameMoveType::CardSwap;
    Card* NewCard = nullptr;      // the new swap card, or the card that went into storage
    Card* OldSwapCard = nullptr;  // the swap card before the move
    CardLockStatus lockStatus = CardLockStatus::Unlocked;  // Key when the played card carried one
    KeyLockColor lockColor = KeyLockColor::NoColor;
    std::vector<std::int32_t> openedLocks{};  // ids of the locks that key opened, for the undo
};
