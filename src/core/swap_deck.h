#pragma once
#include <cstdint>
#include <functional>

#include "core/board_ports.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"
#include "shell/i_orientation.h"

class Card;
class CardPool;
class DeckVisual;
class GameManager;
class IMoveHistory;
class StorageCard;
namespace Engine {
class Transform;
}  // namespace Engine

// The stock and the swap pile: counts the swaps left, draws the next card and flies it onto the
// pile, and tells the game when a draw starts, is made and has landed.
class SwapDeck : public Engine::Component, public IOrientation {
public:
    enum class SwapType : std::int32_t { Normal = 0, Freeze = 1, Storage = 2 };

    Engine::Event<> OnLastCardSwapped;       // the stock's last card has landed
    Engine::Event<> OnCardSwapComplete;      // a draw has been made
    Engine::Event<> OnCardSwapAnimComplete;  // a drawn card (not the last) has landed
    Engine::Event<SwapType> OnCardSwapStarted;

    // Designer-set values and references.
    Engine::Vector2 swapPosOffsets{3.f, 3.f};  // stock to swap pile: x without storage, y with it
    float newDeckPos = -2;                     // stock's local x when the storage slot is unlocked
    float duration = 0.5f;                     // flight of a drawn card
    CardPool* cardPool = nullptr;
    GameManager* gameManager = nullptr;
    DeckVisual* deckVisual = nullptr;
    IMoveHistory* undoController = nullptr;
    // The storage slot, whose unlock decides the stock's layout.
    StorageCard* storageCard = nullptr;

    Card* swapCard = nullptr;
    std::int32_t swapsRemaining = 0;

    Engine::Vector3 SwapCardPosition() const;
    Engine::Vector3 SwapPosition() const;

    void Swap(bool despawnOldCard, SwapType swapType);
    void UpdateSwapsNumber(std::int32_t newSwapsRemaining);
    void SetNewSwapCard(Card& newSwapCard) { swapCard = &newSwapCard; }
    void ResetSwapDeck();
    Engine::Transform* GetHintTransform() const;
    void Undo();
    void UndoComplete();
    // Re-places the stock and the swap pile and lands a flying card at once.
    void OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) override;

    bool IsFlying() const;
    float swapPosScale() const { return _swapPosScale; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Land(Card* newCard, Card* oldCard, bool oldRetired, bool lastDraw);
    // Ends the running flight; with land, its landing runs first.
    void KillFlight(bool land);

    float _swapPosScale = 3;
    Engine::Tween swapTween;  // the flight of the last drawn card
    std::function<void()> _pendingLanding;
    RecordAction _lastDrawWrite;  // the last card's draw, written once it has landed
};
