#include "core/continue_playing.h"

#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/move_history.h"
#include "core/swap_deck.h"

void ContinuePlaying::ContinueWithAd() {
    GameManager& gm = _gameManager;
    // All played cards but the newest go back into the supply for the new stock.
    if (gm.cardPool) gm.cardPool->ResetDespawnedCards();
    if (SwapDeck* deck = gm.gameBoard ? gm.gameBoard->deck : nullptr) {
        deck->ResetSwapDeck();
        deck->UpdateSwapsNumber(SwapsAdded);
    }
    gm.SetDifficulty(ContinueDifficulty);
    if (gm.undoController) gm.undoController->ClearMoves();
    GameManager::SetGameState(GameState::Playing);
    IsAvalable = false;
    OnContinueUsed.Raise();
    // The level goes on: it is captured again from here, the emptied slot included.
    gm.LevelInProgress();
    gm.SaveLevel();
}
