#pragma once
#include "platform/engine/component.h"

struct GameSceneObjects;

// Lets the game play its level by itself (`peaks --autoplay N`), for screenshots of a level in
// play and of its end: whenever the game waits for a move it taps, through the input system,
// what the automatic player decides, one move at a time so that each can be seen.
class AutoPlayDriver : public Engine::Component {
public:
    const GameSceneObjects* scene = nullptr;
    int movesLeft = 0;
    float pause = 0.45f;  // seconds between moves

    void Update() override;

private:
    float waited_ = 0;
};
