/*
 * Reads the pool's two card lists, the swap deck, the storage slot and the score into one SaveData
 * and changes none of them. The lists are walked first, because a card caught in flight to the
 * slot decides what is written as stored.
 */
#include "core/level_saver.h"

#include <algorithm>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/scores_controller.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "core/ui_manager.h"

SaveData LevelSaver::GetLevelState(const CardPool& pool, const SwapDeck& deck, const StorageCard* storage,
                                   const ScoresController* scores, std::int32_t levelID) {
    SaveData state;
    state.levelID = levelID;
    const Card* swap = deck.swapCard;
    const Card* stored = nullptr;
    bool swapWritten = false;
    for (const Card* card : pool.ActiveCards) {
        // The swap card is exempt from the storage test, so it stays among the active cards even
        // if its data still says it is in storage.
        if (card != swap && card->GetCardData().isInStorage) {
            stored = card;  // still in the active list while it flies to the slot
            continue;
        }
        swapWritten = swapWritten || card == swap;
        state.activeCards.push_back(card->GetCardData());
    }
    if (swap && !swapWritten) state.activeCards.push_back(swap->GetCardData());
    for (const Card* card : pool.DespawnedCards)
        if (card != swap && card != stored) state.despawnedCards.push_back(card->GetCardData());
    // Goes last because the list runs oldest first and this card was the latest to leave the
    // board.
    if (stored) state.despawnedCards.push_back(stored->GetCardData());

    if (swap) state.swapCard = swap->GetCardData().cardStats;
    state.swapsRemaining = deck.swapsRemaining;
    if (scores) {
        state.score = scores->Score();
        state.combo = scores->Combo();
    }
    // A card still in flight wins over what the slot itself reports.
    if (stored) {
        state.storageCardData = stored->GetCardData();
    } else if (const CardData* slot = storage ? storage->GetStorageCardData() : nullptr) {
        state.storageCardData = *slot;
    }
    state.extraLuck = UIManager::ExtraLuck;
    state.doubleCoins = UIManager::DoubleCoins;
    state.comboShield = UIManager::ComboShield;
    return state;
}

SaveData LevelSaver::GetLevelState(const GameManager& gm) {
    SwapDeck* deck = gm.gameBoard ? gm.gameBoard->deck : nullptr;
    if (!gm.cardPool || !deck) return {};
    return GetLevelState(*gm.cardPool, *deck, gm.storageCard, gm.scoresController, GameManager::LevelID);
}
