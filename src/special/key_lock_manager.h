#pragma once
#include <string>
#include <vector>

#include "core/card_data.h"
#include "core/card_rule.h"
#include "platform/engine/component.h"

class GameBoard;

// Keys and locks. A padlocked card ignores taps until the key of its colour is used: played onto
// the swap pile or blown up by the bomb. Using a key opens every lock of its colour on the board,
// covered ones too; taking the key's play back locks them again and gives the card its key back.
// The overlays are shown by CardKeyLockController.
class KeyLockManager : public Engine::Component, public ICardRule {
public:
    // Designer-set.
    GameBoard* gameBoard = nullptr;
    std::string lockSound = "lock";
    std::string keySound = "key";

    // The one padlock check of the game.
    bool MayTap(const Card& card) const override;
    void OnPlayed(Card& card, GameMove& move) override;
    void OnBombed(Card& card) override;
    void OnUndone(const GameMove& move) override;

    // Opens every lock of the colour on the board; the ids of the cards it opened.
    std::vector<std::int32_t> Unlock(KeyLockColor lockType);

protected:
    void Start() override;

private:
    void OnLevelLoaded();
    std::vector<std::int32_t> UseKey(Card& card);
    std::vector<Card*> BoardCards() const;
};
