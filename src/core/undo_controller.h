/*
 * Declares the undo booster, which is also the move history that SwapDeck and StorageCard write to
 * through IMoveHistory. Separate private methods take back a regular move, a draw, a store and a
 * take; each returns a tween and receives a callback named landed.
 */
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "core/game_move.h"
#include "core/move_history.h"
#include "platform/engine/tween.h"
#include "special/boost.h"

class CardPool;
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
    // The same order as a card taken from the slot flies at.
    static constexpr int FlyingOrder = 52;

    Engine::Event<> OnUndoPressed;
    Engine::Event<const GameMove&> OnUndoCompleted;

    // Designer-set.
    std::int32_t trackingDepth = 10;
    Engine::Image* undoIcon = nullptr;
    Engine::Image* undoBackground = nullptr;
    std::string activeIcon = "UndoIcon", inactiveIcon = "UndoIconOff";
    std::string activeBG = "BoostButton", inactiveBG = "BoostButtonOff";
    CardPool* cardPool = nullptr;
    SwapDeck* deck = nullptr;
    StorageCard* storageCard = nullptr;
    ScoresController* scoresController = nullptr;

    // IMoveHistory
    void AddMove(const GameMove& move) override;
    void ClearMoves() override;

    void UseBoost() override;
    void SetStatus(bool isEnabled) override;

    // A reference to the live history: it changes with later moves and must not be held past the
    // controller's lifetime.
    const std::deque<GameMove>& Moves() const { return _moves; }
    bool CanPress() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void HistoryChanged();
    void AfterLastTaken();
    Engine::Tween UndoRegularMove(const GameMove& move, std::function<void()> landed);
    // The move holds the drawn card first and the former swap card second, which is null if the
    // pile was empty.
    Engine::Tween UndoSwap(const GameMove& move, std::function<void()> landed);
    // The move names only the stored card; its second card is null.
    Engine::Tween UndoStore(const GameMove& move, std::function<void()> landed);
    // Here the taken card comes first and the swap card it replaced second.
    Engine::Tween UndoTake(const GameMove& move, std::function<void()> landed);

    std::deque<GameMove> _moves;
};
