#pragma once
#include "platform/engine/component.h"

struct GameSceneObjects;
class Card;

// Plays the level by itself through the same taps a player makes, one move whenever the game
// waits for one: the open card that fits and uncovers most, else a draw. For screenshots of a
// level in play and of its end (`peaks --autoplay N`).
class AutoPlayer : public Engine::Component {
public:
    const GameSceneObjects* scene = nullptr;
    int movesLeft = 0;
    float pause = 0.45f;  // seconds between moves, so each can be seen

    void Update() override;

private:
    Card* BestPlay() const;
    float waited_ = 0;
};
