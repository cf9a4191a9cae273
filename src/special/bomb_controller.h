#pragma once
#include <string>

#include "core/board_ports.h"
#include "platform/engine/routine.h"
#include "special/boost.h"

class CardPool;
class GameBoard;
class IMoveHistory;
class SwapDeck;

// Blows up one open board card chosen at random; the cards it alone covered open.
class BombController : public Boost {
public:
    static constexpr const char* AnimName = "Bomb";

    // Designer-set.
    std::string bombSound = "bombSound";
    Engine::GameObject* skeletonAnim = nullptr;  // the explosion, shown while it plays
    float animDuration = 0.5f;
    CardPool* cardPool = nullptr;
    SwapDeck* deck = nullptr;
    GameBoard* gameBoard = nullptr;
    IMoveHistory* undoController = nullptr;

    void UseBoost() override;
    bool Exploding() const { return _exploding; }

protected:
    void Start() override;

private:
    std::vector<Card*> Candidates() const;
    Engine::Routine Explode(Card* card);
    bool _exploding = false;
    RecordAction _explosionWrite;  // the use in flight, written when the card is gone
};
