/*
 * Swaps the open card on the swap pile for a joker, and runs the button's rays and particles while
 * the booster is enabled. UseBoost checks the state, takes the payment, removes the old card,
 * makes the joker the deck's swap card and saves, all before the flight lands. The flight is for
 * show: its end only settles visibility and layers.
 */
#include "special/joker_controller.h"

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/card_skin_setter.h"
#include "core/game_manager.h"
#include "core/move_history.h"
#include "core/sprite_layers.h"
#include "core/swap_deck.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/services/log.h"
#include "progression/rays_spinner.h"

using Orvane::Services::Log;

void JokerController::Start() {
    StartRays();
    UpdateBoosterStorage();
    UpdatePriceUI();
}

void JokerController::StartRays() {
    if (raysImage) raysImage->Spin(90.f, RaysTurnSeconds);
    if (buttonParticles) buttonParticles->SetActive(true);
}

void JokerController::StopRays() {
    if (raysImage) raysImage->Stop(false);
    if (buttonParticles) buttonParticles->SetActive(false);
}

bool JokerController::RaysTurning() const {
    return raysImage && raysImage->spinning;
}

void JokerController::SetStatus(bool isEnabled) {
    Boost::SetStatus(isEnabled);
    if (isEnabled) {
        StartRays();
        if (boostButton) boostButton->gameObject().SetActive(true);
        return;
    }
    StopRays();
    if (boostButton) boostButton->gameObject().SetActive(false);
}

void JokerController::UseBoost() {
    // Outside the Playing state, for example during a thaw, a press does nothing and costs
    // nothing. The same holds when the pile already shows a joker.
    if (GameManager::GameState() != GameState::Playing || !deck || !cardPool || !deck->swapCard) return;
    Card* old = deck->swapCard;
    if (old->GetCardData().Suit() == Suit::Joker) return;
    // The price and the joker on the swap pile are one write.
    RecordAction action = BoardPorts::Action();
    // A joker priced 0 is free and leaves the stored count alone.
    const auto paid = Pay([this] { UseBoost(); }, price != 0);
    if (!paid) return;
    // Moves made before the joker can't be taken back. This waits until the payment has gone
    // through, so an unpaid press leaves the history as it was.
    if (undoController) undoController->ClearMoves();
    cardPool->Despawn(*old, true, true);
    OnBoostUsedInvoke(*paid);

    const Engine::Vector3 from = spawnPoint ? spawnPoint->position() : transform().position();
    Card* joker = cardPool->SpawnEmptyCard(from);
    if (!joker) {
        Log::Error("JokerController: no card object for the joker");
        cardPool->RestoreCard(*old, false);
        return;
    }
    cardPool->SetEmptyCard(*joker, {Suit::Joker, 1});
    joker->SetSortingLayer(SpriteLayers::SwapCardAnim);
    joker->transform().localRotation = 0;
    joker->gameObject().SetActive(true);
    joker->PlayAnimation(CardAnimation::DealClosed);
    if (CardSkinSetter* skins = cardPool->SkinSetter()) skins->SetJokerSkin(*joker);
    deck->SetNewSwapCard(*joker);
    // Saved once the joker is the deck's swap card and before the flight starts, so the stored
    // level does not depend on the animation finishing.
    if (gameManager) gameManager->SaveLevel();
    BoardPorts::PlaySFX(jokerSound);
    Engine::Tween::BezierPath(joker->transform(), {{A, B, deck->SwapCardPosition()}}, FlightSeconds)
        .OnComplete(GetLifetime(), [this, old, joker] {
            // The pile may have changed during the 0.75 seconds of flight. The old card is hidden
            // only if it is not the swap card again, and the joker gets the pile's layer only if
            // it still is.
            if (deck->swapCard != old) old->gameObject().SetActive(false);
            if (deck->swapCard == joker) joker->SetSortingLayer(SpriteLayers::SwapCard);
        });
}
