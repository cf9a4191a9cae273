#pragma once
#include <cstdint>
#include <functional>

#include "core/card_data.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "shell/i_orientation.h"

class Card;
class ContinuePlaying;
class GameBoard;
class GameManager;
class IMoveHistory;
class SwapDeck;
namespace Engine {
class Button;
class GameObject;
class Transform;
}  // namespace Engine

// The storage slot: from a designer-set level on, the player may park the swap card once and
// take it back later as swap card.
class StorageCard : public Engine::Component, public IOrientation {
public:
    static constexpr const char* storageCardKey = "storageCard";

    Engine::Event<> OnCardPlaced;
    Engine::Event<> OnCardTaken;

    // Designer-set values and references.
    std::int32_t unlockedLevel = 2;
    GameManager* gameManager = nullptr;
    GameBoard* gameBoard = nullptr;  // its level events empty the slot
    IMoveHistory* undoController = nullptr;
    ContinuePlaying* continuePlaying = nullptr;  // a granted continue empties the slot
    Engine::GameObject* storageCanvas = nullptr;
    Engine::Transform* backgroundUI = nullptr;
    Engine::Button* storageButton = nullptr;
    Engine::Transform* slotPosition = nullptr;  // where the stored card lies

    Card* storageCard = nullptr;

    bool IsCardStored() const { return _isCardStored; }
    bool IsUnlocked() const { return _isStorageUnlocked; }
    // Unlocks for a player who reaches the slot's level; idempotent.
    void RefreshUnlock();
    const CardData* GetStorageCardData() const;

    void StorageClicked();
    void ResetStorage(bool removeCard);
    // Puts a card into the slot's state without moving it (tutorials).
    void ForceStorageCard(Card& card);
    // Restores the stored card from a saved record (null: nothing was stored).
    void LoadSaveData(const CardData* savedStorageCard);

    Engine::Vector3 SlotPosition() const;
    // Re-anchors the slot's button and background at the slot.
    void OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void TakeStoredCard();
    bool StoreSwapCard();
    SwapDeck* Deck() const;
    void Fly(Card& card, Engine::Vector3 target, std::function<void()> onLanded);

    SwapDeck* _deck = nullptr;
    bool _isCardStored = false;
    bool _isStorageUnlocked = false;
};
