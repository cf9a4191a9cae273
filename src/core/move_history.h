#pragma once
#include "core/game_move.h"

// Where the board, the stock and the storage slot record moves for undo. The undo button's
// controller implements it; unset, nothing is recorded.
class IMoveHistory {
public:
    virtual ~IMoveHistory() = default;
    virtual void AddMove(const GameMove& move) = 0;
    virtual void ClearMoves() = 0;
};
