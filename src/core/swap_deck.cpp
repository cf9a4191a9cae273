/*
 * Draws from the stock in two stages. Swap picks the card, lowers the count, records the move,
 * retires the old swap card and raises its events at once; Land follows when the flight ends and
 * gives the game state back. _pendingLanding carries the second stage, so either the tween or
 * KillFlight can run it, and whichever comes first empties it. The Animating state between the
 * stages keeps another draw from starting.
 */
#include "core/swap_deck.h"

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/card_skin_setter.h"
#include "core/deck_visual.h"
#include "core/game_manager.h"
#include "core/move_history.h"
#include "core/sprite_layers.h"
#include "core/storage_card.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tap_target.h"
#include "platform/services/log.h"

using Orvane::Services::Log;

void SwapDeck::Start() {
    if (deckVisual) deckVisual->Setup();
    // Refreshed here because the slot's own Start may not have run yet, and the layout below
    // depends on the answer.
    if (storageCard) storageCard->RefreshUnlock();
    if (storageCard && storageCard->IsUnlocked()) {
        transform().localPosition.x = newDeckPos;
        _swapPosScale = swapPosOffsets.y;
    } else {
        _swapPosScale = swapPosOffsets.x;
    }
    // The stock's tap box, when the scene gives it one.
    if (auto* tap = gameObject().GetComponent<Engine::TapTarget>())
        tap->onTapReleased.Subscribe(GetLifetime(), [this] { Swap(true, SwapType::Normal); });
    ViewportHandler::OnOrientationChange.Subscribe(
        GetLifetime(), [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
}

void SwapDeck::OnDestroy() {
    // Teardown drops the landing: no state change and no events.
    KillFlight(false);
}

// With the stock at x -2 and a scale of 3 the pile lies at x 1; it moves along with the stock.
Engine::Vector3 SwapDeck::SwapCardPosition() const {
    return transform().position() + Engine::Vector3(_swapPosScale, 0, 0);
}

Engine::Vector3 SwapDeck::SwapPosition() const {
    return deckVisual ? deckVisual->SwapPosition(swapsRemaining) : transform().position();
}

void SwapDeck::Swap(bool despawnOldCard, SwapType swapType) {
    if (GameManager::GameState() != GameState::Playing || swapsRemaining <= 0 || BoardPorts::IsGameLocked())
        return;
    // The draw is one write, made by the level driver once the card is drawn.
    RecordAction action = BoardPorts::Action();
    // Set before the events and the card choice, so a listener that calls Swap again is turned
    // away.
    GameManager::SetGameState(GameState::Animating);
    OnCardSwapStarted.Raise(swapType);

    Card* oldCard = swapCard;
    Card* newCard = gameManager ? gameManager->GetBestSwapCard() : nullptr;
    if (!newCard) {
        Log::Error("SwapDeck: no card left to draw");
        // Count and swap card are still untouched here; StorageCard recognises a failed draw by
        // the unchanged swapCard.
        GameManager::SetGameState(GameState::Playing);
        return;
    }
    if (cardPool && cardPool->SkinSetter()) cardPool->SkinSetter()->SetCardSkin(*newCard, false);
    newCard->transform().localRotation = 0;
    newCard->OpenCard(false);
    newCard->PlayAnimation(CardAnimation::Swap);
    newCard->SetSortingLayer(SpriteLayers::SwapCardAnim);

    swapCard = newCard;
    --swapsRemaining;
    const bool lastDraw = swapsRemaining == 0;
    if (lastDraw && deckVisual) deckVisual->TurnVisualOff();
    if (deckVisual) deckVisual->CardSwapped(swapsRemaining);

    // A storage draw is recorded by StorageCard as CardStored, so that one click leaves a single
    // move in the history.
    if (swapType != SwapType::Storage && undoController)
        undoController->AddMove({GameMoveType::CardSwap, newCard, oldCard});
    if (despawnOldCard && oldCard && cardPool) cardPool->Despawn(*oldCard, true, true);
    OnCardSwapComplete.Raise();

    // A new draw cannot start while one flies (the state is Animating), so one landing is pending
    // at most.
    // The stock's last card decides on landing whether the level is lost: the draw is written
    // with that outcome.
    if (lastDraw) _lastDrawWrite = std::move(action);
    _pendingLanding = [this, newCard, oldCard, despawnOldCard, lastDraw] {
        Land(newCard, oldCard, despawnOldCard, lastDraw);
    };
    swapTween = Engine::Tween::Move(newCard->transform(), SwapCardPosition(), duration)
                    .OnComplete(GetLifetime(), [this] {
                        // Taken out before it runs, because a listener called from Land may start
                        // the next draw, which sets _pendingLanding anew.
                        auto landing = std::move(_pendingLanding);
                        _pendingLanding = nullptr;
                        if (landing) landing();
                    });
}

bool SwapDeck::IsFlying() const {
    return swapTween.IsActive();
}

void SwapDeck::KillFlight(bool land) {
    auto landing = std::move(_pendingLanding);
    _pendingLanding = nullptr;
    swapTween.Kill(false);
    if (land && landing) landing();
}

void SwapDeck::Land(Card* newCard, Card* oldCard, bool oldRetired, bool lastDraw) {
    // Only the draw's own Animating is handed back: a level that ended (or a popup that opened)
    // while the card flew keeps its Idle.
    if (GameManager::GameState() == GameState::Animating) GameManager::SetGameState(GameState::Playing);
    newCard->SetSortingLayer(SpriteLayers::SwapCard);
    // A stored card was not retired, so it stays visible on its way to the slot.
    if (oldCard) oldCard->gameObject().SetActive(!oldRetired);
    if (lastDraw)
        OnLastCardSwapped.Raise();
    else
        OnCardSwapAnimComplete.Raise();
    // Ended after the event, so the outcome its listeners set is part of the write.
    if (lastDraw) _lastDrawWrite.End();
}

void SwapDeck::UpdateSwapsNumber(std::int32_t newSwapsRemaining) {
    swapsRemaining = newSwapsRemaining;
    if (deckVisual) deckVisual->UpdateSwapsNumber(swapsRemaining);
}

void SwapDeck::ResetSwapDeck() {
    if (deckVisual) deckVisual->ResetUI();
}

Engine::Transform* SwapDeck::GetHintTransform() const {
    return deckVisual ? deckVisual->GetHintTransform() : nullptr;
}

void SwapDeck::Undo() {
    if (deckVisual) deckVisual->Undo(swapsRemaining);
}

void SwapDeck::UndoComplete() {
    if (deckVisual) deckVisual->UndoComplete(swapsRemaining);
}

void SwapDeck::OnOrientationChange(ViewportHandler::OrientationEnum) {
    // The parent moves first, as SwapCardPosition is derived from the stock's position.
    if (auto* viewport = ViewportHandler::Instance(); viewport && transform().parent())
        transform().parent()->SetPosition(viewport->SwapPos());
    if (swapCard) swapCard->transform().SetPosition(SwapCardPosition());
    if (deckVisual) deckVisual->UpdateTextPosition();
    if (IsFlying()) {
        // Kept before landing, whose listeners may replace swapCard.
        Card* flying = swapCard;
        KillFlight(true);
        if (flying) {
            flying->transform().SetPosition(SwapCardPosition());
            flying->JumpToAnimationEnd();
        }
    }
}
