#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/game_move.h"
#include "core/move_history.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/tween.h"
#include "special/boost.h"

class Card;
class CardPool;
class HintManager;
class ScoresController;
class StorageCard;
class SwapDeck;
namespace Engine {
class Image;
}

// The undo button: keeps the last moves of the board, the stock and the storage slot and takes
// them back one per press, each press paid like any booster.
class UndoController : public Boost, public IMoveHistory {
public:
    static constexpr float PlayBackSeconds = 0.9f;
    static constexpr float TiltBackSeconds = 0.14f;
    static constexpr float DrawBackSeconds = 1.f;
    static constexpr float StoreBackSeconds = 1.f;
    static constexpr float TakeBackSeconds = 0.9f;
    static constexpr int FlyingOrder = 52;

    Engine::Event<> OnUndoPressed;
    Engine::Event<const GameMove&> OnUndoCompleted;

    // Designer-set.
    std::int32_t trackingDepth = 10;
    Engine::Image* undoIcon = nullptr;
    Engine::Image* undoBackground = nullptr;
    std::string activeIcon = "UndoIcon", inactiveIcon = "UndoIconOff";
    std::string activeBG = "BoostButton", inactiveBG = "BoostButtonOff";
    // The call to action after a missed card: the glow fades in and the back light rises.
    Engine::Image* glow = nullptr;
    float backLightIntensity = 0;
    Engine::Vector2 lightBounds{0, 3};
    float fadeDuration = 0.6f;
    int numOfFrames = 45;
    std::vector<std::string> buttonTriggers;  // fired on the button's animator ("Highlighted")
    HintManager* hintManager = nullptr;
    CardPool* cardPool = nullptr;
    SwapDeck* deck = nullptr;
    StorageCard* storageCard = nullptr;
    ScoresController* scoresController = nullptr;

    // IMoveHistory
    void AddMove(const GameMove& move) override;
    void ClearMoves() override;

    void UseBoost() override;
    void SetStatus(bool isEnabled) override;

    const std::deque<GameMove>& Moves() const { return _moves; }
    bool CanPress() const;
    void UndoVFX();
    bool Highlighting() const { return !_canAnimate; }

protected:
    void Awake() override;
    void Start() override;

private:
    void HistoryChanged();
    void AfterLastTaken();
    // Gives a card's value back to the supply at once and keeps the object in sight for its
    // flight, which hides it when it ends.
    void ReturnToSupply(Card& card);
    // Hides a flown card unless it was handed out again meanwhile.
    void HideIfFree(Card& card) const;
    Engine::Tween UndoRegularMove(const GameMove& move, std::function<void()> landed);
    Engine::Tween UndoSwap(const GameMove& move, std::function<void()> landed);
    Engine::Tween UndoStore(const GameMove& move, std::function<void()> landed);
    Engine::Tween UndoTake(const GameMove& move, std::function<void()> landed);

    Engine::Routine CallToAction();
    std::deque<GameMove> _moves;
    bool _canAnimate = true;
};
