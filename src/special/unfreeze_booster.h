#pragma once
#include <string>
#include <vector>

#include "special/clickable_booster.h"

class CardPool;
class IceLook;
class NotificationBox;
class SwapDeck;
namespace Engine {
class GameObject;
class TapTarget;
}  // namespace Engine

// Thaws the open frozen card the player taps next, without a fit and without using a swap.
// Pressing it arms it: the board dims under a veil and the open frozen cards are drawn above it.
// The veil, the back key and the button again leave the armed state without paying; with no
// open frozen card the character says so and nothing is armed.
class UnfreezeBooster : public ClickableBooster {
public:
    static constexpr const char* NoFrozenTerm = "NoFrozenCards";
    static constexpr const char* NotFrozenLine = "This card is not frozen";

    // Designer-set.
    NotificationBox* notification = nullptr;
    Engine::GameObject* underlay = nullptr;  // the veil; a tap on it leaves the armed state
    CardPool* cardPool = nullptr;
    SwapDeck* deck = nullptr;
    IceLook* iceLook = nullptr;
    std::string thawSound = "freeze2";

    // The frozen cards drawn above the veil while armed.
    std::vector<Card*> cards;

    void UseBoost() override;
    bool CardClicked(Card& card) override;
    // Leaves the armed state without paying; nothing when not armed.
    void Cancel();

protected:
    void Start() override;

private:
    void Arm();
    void Disarm();
    void Thaw(Card& card);
    std::vector<Card*> OpenFrozenCards() const;
};
