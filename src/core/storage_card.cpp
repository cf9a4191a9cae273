/*
 * Parks the swap card in a slot and hands it back as swap card, one click at a time.
 * StorageClicked picks the path by _isCardStored: storing makes the deck draw a replacement,
 * taking retires the current swap card to the pool, and after either the flag flips and the level
 * is saved. The card's own isInStorage mark is set and cleared along with these steps. Clicks are
 * only subscribed when Start finds the slot unlocked.
 */
#include "core/storage_card.h"

#include <algorithm>

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/continue_playing.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/move_history.h"
#include "core/sprite_layers.h"
#include "core/swap_deck.h"
#include "core/ui_manager.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/tween.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"

using Orvane::Services::Log;

namespace {
constexpr float kFlightSeconds = 0.9f;
constexpr int kFlyingOrder = 52;
}  // namespace

void StorageCard::Awake() {
    _isStorageUnlocked = Orvane::Services::PlayerPrefs::GetInt(storageCardKey, 0) == 1;
    Log::Info(std::string("Storage card: ") + (_isStorageUnlocked ? "True" : "False"));
}

// With unlockedLevel 2, a LevelToLoad of 1 leaves the slot locked and 2 opens it for good: the
// stored 1 is what Awake reads next time.
void StorageCard::RefreshUnlock() {
    if (_isStorageUnlocked || UIManager::LevelToLoad < unlockedLevel) return;
    _isStorageUnlocked = true;
    Orvane::Services::PlayerPrefs::SetInt(storageCardKey, 1);
    Log::Info("Storage card unlocked: returning user");
}

SwapDeck* StorageCard::Deck() const {
    return _deck;
}

void StorageCard::Start() {
    if (!_deck && gameBoard) _deck = gameBoard->deck;
    RefreshUnlock();
    if (!_isStorageUnlocked) {
        if (storageCanvas) storageCanvas->SetActive(false);
        return;
    }
    if (gameBoard) {
        gameBoard->OnLevelLoaded.Subscribe(GetLifetime(), [this] { ResetStorage(true); });
        // A loss clears only the flag. The card keeps its mark, so ResetStorage can still remove
        // it on a continue or the next load.
        gameBoard->OnLevelLost.Subscribe(GetLifetime(), [this](GameOverType) { _isCardStored = false; });
    }
    if (continuePlaying)
        continuePlaying->OnContinueUsed.Subscribe(GetLifetime(), [this] { ResetStorage(true); });
    if (storageButton) storageButton->onClick.Subscribe(GetLifetime(), [this] { StorageClicked(); });
    ViewportHandler::OnOrientationChangeCompleted.Subscribe(
        GetLifetime(), [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
    OnOrientationChange(ViewportHandler::OrientationEnum::Portrait);
}

Engine::Vector3 StorageCard::SlotPosition() const {
    return slotPosition ? slotPosition->position() : transform().position();
}

namespace {

// Puts an interface element (anchored at its parent's centre) over a world point.
void AnchorOverWorldPoint(Engine::Transform& element, Engine::Vector3 world) {
    auto* rect = element.gameObject().GetComponent<Engine::RectTransform>();
    auto* camera = Engine::Camera::main();
    Engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!rect || !camera || !canvas || !element.parent()) {
        element.SetPosition(world);
        return;
    }
    auto* parentRect = element.parent()->gameObject().GetComponent<Engine::RectTransform>();
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const Engine::Vector2 point = canvas->rootCanvas().ScreenToCanvasPoint({screen.x, screen.y});
    // The anchored position counts from the parent's centre: a point at (700, 300) under a centre
    // of (500, 400) gives (200, -100).
    const Engine::Vector2 centre =
        parentRect ? parentRect->GetWorldRect().center() : canvas->rootCanvas().size() * 0.5f;
    rect->anchoredPosition = point - centre;
}

}  // namespace

void StorageCard::OnOrientationChange(ViewportHandler::OrientationEnum) {
    if (backgroundUI) AnchorOverWorldPoint(*backgroundUI, SlotPosition());
    if (storageButton) AnchorOverWorldPoint(storageButton->transform(), SlotPosition());
}

const CardData* StorageCard::GetStorageCardData() const {
    return _isCardStored && storageCard ? &storageCard->GetCardData() : nullptr;
}

void StorageCard::StorageClicked() {
    // The state is Animating while a draw or a take is in flight, so a second click is ignored
    // until it lands.
    if (GameManager::GameState() != GameState::Playing || !_deck) return;
    // The store with its draw, or the take: one write once the slot is set.
    RecordAction action = BoardPorts::Action();
    if (_isCardStored)
        TakeStoredCard();
    else if (!StoreSwapCard())
        return;
    // Flipped last, so a listener of OnCardPlaced still reads IsCardStored as false and one of
    // OnCardTaken as true.
    _isCardStored = !_isCardStored;
    BoardPorts::PlaySFX("swapSFX");
    if (gameManager) gameManager->SaveLevel();
}

void StorageCard::TakeStoredCard() {
    Log::Info("Card is stored, using it");
    Card* taken = storageCard;
    Card* old = _deck->swapCard;
    if (undoController) undoController->AddMove({GameMoveType::StorageCardTaken, taken, old});
    taken->GetCardData().isInStorage = false;
    _deck->SetNewSwapCard(*taken);
    taken->SetSortingLayer(SpriteLayers::SwapCard);
    taken->SetLayerOrder(kFlyingOrder);
    GameManager::SetGameState(GameState::Animating);
    taken->PlayAnimation(CardAnimation::DealOpen);
    CardPool* pool = _deck->cardPool;
    // The old swap card is played now; it stays in sight under the returning card.
    if (old && pool) pool->Despawn(*old, true, true);
    Fly(*taken, _deck->SwapCardPosition(), [this, pool, taken, old] {
        // The old card is hidden only while it is still out of play: one that became the swap card
        // again or returned to the active cards during the flight stays visible.
        if (old && pool && old != _deck->swapCard &&
            std::find(pool->ActiveCards.begin(), pool->ActiveCards.end(), old) == pool->ActiveCards.end())
            old->gameObject().SetActive(false);
        taken->SetLayerOrder(0);
        // A state set by something else during the flight, such as Idle at a level's end, is kept.
        if (GameManager::GameState() == GameState::Animating) GameManager::SetGameState(GameState::Playing);
    });
    OnCardTaken.Raise();
}

bool StorageCard::StoreSwapCard() {
    Card* card = _deck->swapCard;
    if (!card) return false;
    if (card->GetCardData().Suit() == Suit::Joker) {
        Log::Info("Can't store Joker");
        return false;
    }
    // The replacement comes from the stock; without one the card would stay the swap card too.
    if (_deck->swapsRemaining <= 0) {
        Log::Info("Can't store card: the stock is empty");
        return false;
    }
    Log::Info("Storing card");
    // Marked before the draw, so code that Swap calls already sees the card as stored.
    card->GetCardData().isInStorage = true;
    // Passing false keeps the deck from retiring or hiding the old card, and the Storage type
    // keeps it from recording a CardSwap move, as this method records CardStored itself.
    _deck->Swap(false, SwapDeck::SwapType::Storage);
    if (_deck->swapCard == card) {
        // The stock could not hand out a card; leave the swap card where it is.
        card->GetCardData().isInStorage = false;
        Log::Error("Can't store card: no card was drawn");
        return false;
    }
    if (undoController) undoController->AddMove({GameMoveType::CardStored, card, nullptr});
    storageCard = card;
    card->PlayAnimation(CardAnimation::DealOpen);
    Fly(*card, SlotPosition(), {});
    if (_deck->cardPool) _deck->cardPool->SoftDespawn(*card);
    OnCardPlaced.Raise();
    return true;
}

// Works from the card's mark, not from _isCardStored, which a loss has already cleared. With
// removeCard false the card stays visible and marked.
void StorageCard::ResetStorage(bool removeCard) {
    _isCardStored = false;
    if (removeCard && storageCard && storageCard->GetCardData().isInStorage) {
        storageCard->gameObject().SetActive(false);
        // An emptied slot's card is an ordinary played card from now on: it may be recycled.
        storageCard->GetCardData().isInStorage = false;
    }
}

void StorageCard::ForceStorageCard(Card& card) {
    storageCard = &card;
    card.GetCardData().isInStorage = true;
    _isCardStored = true;
}

// The pool's despawned cards must be restored first, because the slot is filled from them. The
// first card with the same number and suit is used, and with no match the slot is left as it was
// and nothing is saved.
void StorageCard::LoadSaveData(const CardData* saved) {
    if (!saved) return;
    CardPool* pool = _deck ? _deck->cardPool : nullptr;
    Card* found = nullptr;
    if (pool)
        for (Card* c : pool->DespawnedCards)
            if (c->GetCardData().CardNumber() == saved->CardNumber() &&
                c->GetCardData().Suit() == saved->Suit()) {
                found = c;
                break;
            }
    if (!found) {
        Log::Error("LevelSave: storage card unavailable: no played card matches the stored card");
        return;
    }
    storageCard = found;
    found->GetCardData().isInStorage = true;
    found->transform().SetPosition(SlotPosition());
    found->SetSortingLayer(SpriteLayers::SwapCard);
    found->gameObject().SetActive(true);
    _isCardStored = true;
    if (gameManager) gameManager->SaveLevel();
}

// An empty onLanded means that nothing waits for the landing, as when a card is stored: there the
// deck's own flight hands the state back.
void StorageCard::Fly(Card& card, Engine::Vector3 target, std::function<void()> onLanded) {
    auto tween =
        Engine::Tween::Move(card.transform(), target, kFlightSeconds).SetEase(Engine::Ease::OutCubic);
    if (onLanded) tween.OnComplete(GetLifetime(), std::move(onLanded));
}
