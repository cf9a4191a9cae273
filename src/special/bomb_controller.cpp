#include "special/bomb_controller.h"

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/move_history.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/services/random_service.h"

void BombController::Start() {
    UpdatePriceUI();
    if (skeletonAnim) skeletonAnim->SetActive(false);
}

std::vector<Card*> BombController::Candidates() const {
    std::vector<Card*> open;
    if (!cardPool) return open;
    for (Card* card : cardPool->ActiveCards)
        if (card->GetCardData().isCardOpen && (!deck || card != deck->swapCard)) open.push_back(card);
    return open;
}

void BombController::UseBoost() {
    if (GameManager::GameState() != GameState::Playing) return;
    if (Candidates().empty()) return;
    // The price and the bombed card are one write, made when the card is gone.
    RecordAction action = BoardPorts::Action();
    const auto paid = Pay([this] { UseBoost(); });
    if (!paid) return;
    // Chosen after paying: a retry after the coin offer sees the board as it is then.
    const std::vector<Card*> candidates = Candidates();
    if (candidates.empty()) return;
    GameManager::SetGameState(GameState::Animating);
    if (undoController) undoController->ClearMoves();
    Card* chosen =
        candidates[Orvane::Services::Random::Range(0, static_cast<std::int32_t>(candidates.size()))];
    _explosionWrite = std::move(action);
    StartCoroutine(Explode(chosen));
    BoardPorts::PlaySFX(bombSound);
    OnBoostUsedInvoke(*paid);
}

Engine::Routine BombController::Explode(Card* card) {
    _exploding = true;
    if (skeletonAnim) {
        skeletonAnim->transform().SetPosition(card->transform().position());
        skeletonAnim->SetActive(true);
    }
    co_await Engine::WaitForSeconds{animDuration};
    if (skeletonAnim) skeletonAnim->SetActive(false);
    card->OpenClosedCards();
    if (cardPool) cardPool->Despawn(*card, true, false);
    // The card rules (a bombed key opens its locks) and the listeners first, then the
    // level-end check sees the board as they left it.
    if (gameBoard) gameBoard->CardBombed(*card);
    OnBoostUsedOnCardInvoke(*card);
    if (gameBoard && gameBoard->CanContinuePlaying() && gameManager) gameManager->SaveLevel();
    _explosionWrite.End();
    co_await Engine::WaitForSeconds{animDuration};
    if (GameManager::GameState() == GameState::Animating) GameManager::SetGameState(GameState::Playing);
    _exploding = false;
}
