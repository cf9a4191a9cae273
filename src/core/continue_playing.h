#pragma once
#include <cstdint>

#include "platform/engine/event.h"

class GameManager;

// The lost popup's offer to play on after a rewarded ad: five more cards in the stock, once per
// attempt (open again after a replay or a won level).
class ContinuePlaying {
public:
    static constexpr std::int32_t SwapsAdded = 5;
    static constexpr float ContinueDifficulty = 0.55f;

    Engine::Event<> OnContinueUsed;  // granted: the storage slot and spider webs reset
    Engine::Event<> OnContinueTry;   // the player asked for it

    explicit ContinuePlaying(GameManager& gameManager) : _gameManager(gameManager) {}

    bool IsAvalable = true;

    void TryContinue() { OnContinueTry.Raise(); }
    void ContinueWithAd();

private:
    GameManager& _gameManager;
};
