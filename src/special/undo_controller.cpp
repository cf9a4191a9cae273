/*
 * Keeps a history of recent moves and takes the last one back for a price. UseBoost pays, removes
 * the move, sets the game state to Animating and hands over to the routine for that kind of move,
 * which puts pool, deck and storage right at once and leaves the flight to a tween. When the card
 * lands, the shared landed callback gives the level back and reports the boost as used. A change
 * of the history must be followed by HistoryChanged, which decides which retired jokers the pool
 * may let go.
 */
#include "special/undo_controller.h"

#include <algorithm>

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_manager.h"
#include "core/hint_manager.h"
#include "core/scores_controller.h"
#include "core/sprite_layers.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "platform/engine/button.h"
#include "platform/engine/easing.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/transform.h"
#include "platform/services/log.h"

using Orvane::Services::Log;

void UndoController::Awake() {
    Boost::Awake();
    // Jokers retired from the swap pile wait while a move here may bring them back.
    if (cardPool) cardPool->holdRetiredJokers = true;
}

void UndoController::Start() {
    UpdatePriceUI();
    SetStatus(false);
    if (glow) glow->SetEnabled(false);
    if (hintManager) hintManager->OnCardMissed.Subscribe(GetLifetime(), [this] { UndoVFX(); });
}

void UndoController::UndoVFX() {
    if (!_canAnimate) return;
    StartCoroutine(CallToAction());
}

Engine::Routine UndoController::CallToAction() {
    buttonTriggers.push_back("Highlighted");
    _canAnimate = false;
    // At least one step each way, so t reaches 1 and the light ends on its bound.
    const int frames = std::max(numOfFrames, 1);
    if (glow) {
        glow->SetEnabled(true);
        glow->SetAlpha(0);
        Engine::Tween::Fade(*glow, GetLifetime(), 1.f, fadeDuration);
    }
    for (int i = 1; i <= frames; ++i) {
        co_await Engine::NextFrame{};
        const float t = Engine::Easing::Evaluate(Engine::Ease::OutCubic, static_cast<float>(i) / frames);
        backLightIntensity = Engine::Mathf::Lerp(lightBounds.x, lightBounds.y, t);
    }
    if (glow) Engine::Tween::Fade(*glow, GetLifetime(), 0.f, fadeDuration);
    for (int i = 1; i <= frames; ++i) {
        co_await Engine::NextFrame{};
        const float t = Engine::Easing::Evaluate(Engine::Ease::OutCubic, static_cast<float>(i) / frames);
        backLightIntensity = Engine::Mathf::Lerp(lightBounds.y, lightBounds.x, t);
    }
    // The fade out may outlast the frames above; the glow is switched off only after its full
    // length.
    co_await Engine::WaitForSeconds{fadeDuration};
    if (glow) glow->SetEnabled(false);
    _canAnimate = true;
}

// A button's own flag decides, as set by SetStatus; without a button the history does.
bool UndoController::CanPress() const {
    return boostButton ? boostButton->interactable : !_moves.empty();
}

void UndoController::SetStatus(bool isEnabled) {
    if (undoIcon) undoIcon->spriteName = isEnabled ? activeIcon : inactiveIcon;
    if (undoBackground) undoBackground->spriteName = isEnabled ? activeBG : inactiveBG;
    if (boostButton) boostButton->interactable = isEnabled;
    // The price shows only while undo is enabled and nothing is in storage; the stored amount
    // shows on a disabled button too.
    if (priceBox) priceBox->SetActive(isEnabled && boostStorage == 0);
    if (storageBox) storageBox->SetActive(boostStorage != 0);
}

void UndoController::AddMove(const GameMove& move) {
    if (BoardPorts::IsTutorial()) return;
    // The newest move is at the back and the oldest falls off the front: with trackingDepth 3, a
    // fourth move drops the first.
    _moves.push_back(move);
    if (!CanPress()) SetStatus(true);
    while (static_cast<std::int32_t>(_moves.size()) > std::max(trackingDepth, 0)) _moves.pop_front();
    HistoryChanged();
}

void UndoController::ClearMoves() {
    _moves.clear();
    SetStatus(false);
    HistoryChanged();
}

void UndoController::HistoryChanged() {
    if (!cardPool) return;
    // A joker is still needed while a kept move names it, since taking that move back follows the
    // pointer to the card.
    cardPool->ReleaseRetiredJokers([this](const Card& card) {
        return std::any_of(_moves.begin(), _moves.end(),
                           [&](const GameMove& m) { return m.OldSwapCard == &card || m.NewCard == &card; });
    });
}

void UndoController::UseBoost() {
    if (GameManager::GameState() != GameState::Playing || _moves.empty()) return;
    // The price and the move taken back are one write.
    RecordAction action = BoardPorts::Action();
    // Without payment this returns before the history or the cards are touched; the callback given
    // to Pay runs UseBoost again from the start, checks included.
    const auto paid = Pay([this] { UseBoost(); });
    if (!paid) return;
    BoardPorts::PlaySFX("undo");
    // A copy, since pop_back destroys the original.
    const GameMove move = _moves.back();
    _moves.pop_back();
    if (_moves.empty()) SetStatus(false);
    GameManager::SetGameState(GameState::Animating);

    const BoostType how = *paid;
    auto landed = [this, how] {
        // Playing comes before the report: a listener may set Animating again, as a spider round
        // does, and that must not be overwritten.
        GameManager::SetGameState(GameState::Playing);
        BoardPorts::PlaySFX("swapSFX");
        OnBoostUsedInvoke(how);
    };
    switch (move.MoveType) {
        case GameMoveType::CardClicked:
            UndoRegularMove(move, landed);
            break;
        case GameMoveType::CardSwap:
            UndoSwap(move, landed);
            break;
        case GameMoveType::CardStored:
            UndoStore(move, landed);
            break;
        case GameMoveType::StorageCardTaken:
            UndoTake(move, landed);
            break;
    }
    // The move's cards are back in play; jokers no other move names may be freed.
    HistoryChanged();
    OnUndoPressed.Raise();
}

void UndoController::ReturnToSupply(Card& card) {
    cardPool->Despawn(card, false, false);
    // Active again after the despawn, because the card still has to be seen on its way; HideIfFree
    // ends that.
    card.gameObject().SetActive(true);
}

void UndoController::HideIfFree(Card& card) const {
    const auto listed = [&card](const std::vector<Card*>& list) {
        return std::find(list.begin(), list.end(), &card) != list.end();
    };
    // If the pool has listed the card again by the time it lands, it is no longer a mere leftover
    // picture and stays visible.
    if (!listed(cardPool->ActiveCards) && !listed(cardPool->DespawnedCards))
        card.gameObject().SetActive(false);
}

Engine::Tween UndoController::UndoRegularMove(const GameMove& move, std::function<void()> landed) {
    Card& played = *move.NewCard;
    const CardData& record = played.GetCardData();
    played.SetSortingLayer(SpriteLayers::UIOverlay);
    played.PlayAnimation(CardAnimation::DealOpen);
    Engine::Tween::LocalRotate(played.transform(), record.rotation, TiltBackSeconds);
    // Restores the overlap: open cards beneath close again, and each lists the played card on top,
    // without a second entry if it is still there.
    for (Card* below : played.bottomCards) {
        if (below->GetCardData().isCardOpen) below->CloseCard(true);
        if (std::find(below->topCards.begin(), below->topCards.end(), &played) == below->topCards.end())
            below->topCards.push_back(&played);
    }
    if (move.OldSwapCard && cardPool && deck) {
        cardPool->RestoreCard(*move.OldSwapCard, false);
        deck->SetNewSwapCard(*move.OldSwapCard);
    }
    if (scoresController && BoardPorts::record) scoresController->SetCoins(BoardPorts::record->Coins());
    Card* card = &played;
    // The tween outlives this call, and move refers to a local of UseBoost, so the callback needs
    // its own copy.
    GameMove undone = move;
    return Engine::Tween::LocalMove(played.transform(), record.position, PlayBackSeconds)
        .SetEase(Engine::Ease::InOutQuint)
        .OnComplete(GetLifetime(), [this, card, undone, landed] {
            card->SetSortingLayer(SpriteLayers::Card);
            card->SetLayerOrder();
            OnUndoCompleted.Raise(undone);
            landed();
        });
}

Engine::Tween UndoController::UndoSwap(const GameMove& move, std::function<void()> landed) {
    Card& drawn = *move.NewCard;
    if (Card* old = move.OldSwapCard) {
        if (old->GetCardData().isInStorage) {
            old->transform().SetPosition(deck->SwapCardPosition());
            Log::Info("Try undo storage move");
        }
        cardPool->RestoreCard(*old, false);
        deck->SetNewSwapCard(*old);
        old->SetSortingLayer(SpriteLayers::SwapCard);
    }
    drawn.CloseCard(true);
    // The draw is given back here; UpdateSwapsNumber at the landing is handed the count as it
    // stands and must not add to it again.
    deck->swapsRemaining += 1;
    // Its value goes back to the supply now (the next draw is chosen anew); only the flight
    // back to the stock waits.
    ReturnToSupply(drawn);
    drawn.SetSortingLayer(SpriteLayers::UIOverlay);
    deck->Undo();
    Card* card = &drawn;
    return Engine::Tween::Move(drawn.transform(), deck->SwapPosition(), DrawBackSeconds)
        .OnComplete(GetLifetime(), [this, card, landed] {
            HideIfFree(*card);
            deck->UpdateSwapsNumber(deck->swapsRemaining);
            deck->UndoComplete();
            card->SetSortingLayer(SpriteLayers::Card);
            landed();
        });
}

Engine::Tween UndoController::UndoStore(const GameMove& move, std::function<void()> landed) {
    Log::Info("GameMoveType.CardStored");
    Card& stored = *move.NewCard;
    // Read before SetNewSwapCard puts the stored card in its place; afterwards the deck no longer
    // leads to the replacement.
    Card* replacement = deck->swapCard;
    stored.GetCardData().isInStorage = false;
    cardPool->RestoreCard(stored, false);
    deck->SetNewSwapCard(stored);
    deck->UpdateSwapsNumber(deck->swapsRemaining + 1);
    if (storageCard) storageCard->ResetStorage(false);
    stored.SetSortingLayer(SpriteLayers::SwapCard);
    stored.SetLayerOrder(FlyingOrder);
    const Engine::Vector3 target =
        replacement ? replacement->transform().position() : deck->SwapCardPosition();
    // The card drawn in its place is back in the stock now; it stays in sight until the stored
    // card has turned over it.
    if (replacement == &stored) replacement = nullptr;
    if (replacement) ReturnToSupply(*replacement);
    Card* card = &stored;
    // The lifetime is checked because HideIfFree needs this controller; the layer order is reset
    // through the card alone.
    stored.PlayAnimation(CardAnimation::DealOpen, [this, card, replacement, life = GetLifetime()] {
        if (replacement && life.Alive()) HideIfFree(*replacement);
        card->SetLayerOrder(0);
    });
    return Engine::Tween::Move(stored.transform(), target, StoreBackSeconds)
        .OnComplete(GetLifetime(), landed);
}

Engine::Tween UndoController::UndoTake(const GameMove& move, std::function<void()> landed) {
    Log::Info("GameMoveType.CardTaken");
    Card& taken = *move.NewCard;
    // Back in the slot it is a played card again, off the board (a draw taken back since may
    // have brought it back into play).
    cardPool->SoftDespawn(taken);
    if (storageCard) storageCard->ForceStorageCard(taken);
    if (Card* old = move.OldSwapCard) {
        cardPool->RestoreCard(*old, false);
        old->transform().SetPosition(deck->SwapCardPosition());
        old->SetSortingLayer(SpriteLayers::SwapCard);
        deck->SetNewSwapCard(*old);
    }
    taken.SetLayerOrder(FlyingOrder);
    Card* card = &taken;
    taken.PlayAnimation(CardAnimation::DealOpen, [card] { card->SetLayerOrder(0); });
    // Without a storage card the flight ends where the card already is, so landed still runs and
    // the level returns to Playing.
    const Engine::Vector3 slot = storageCard ? storageCard->SlotPosition() : taken.transform().position();
    return Engine::Tween::Move(taken.transform(), slot, TakeBackSeconds)
        .SetEase(Engine::Ease::OutCubic)
        .OnComplete(GetLifetime(), landed);
}
