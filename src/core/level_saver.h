#pragma once
#include <cstdint>

#include "core/save_data.h"

class CardPool;
class GameManager;
class ScoresController;
class StorageCard;
class SwapDeck;

// Captures the running level as a snapshot that the restore path can rebuild exactly.
class LevelSaver {
public:
    static SaveData GetLevelState(const GameManager& gm);
    // The same from the level's parts. The stock is the deck's own count. A card on its way into
    // the storage slot counts as stored and played, and a swap card taken back from the slot is
    // written among the active cards, where the restore looks for the swap card.
    static SaveData GetLevelState(const CardPool& pool, const SwapDeck& deck, const StorageCard* storage,
                                  const ScoresController* scores, std::int32_t levelID);
};
