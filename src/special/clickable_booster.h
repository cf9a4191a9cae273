#pragma once
#include "special/boost.h"

// A booster that is armed first and then acts on the board card the player taps next; the
// level driver hands it that tap instead of the board.
class ClickableBooster : public Boost, public IClickableBooster {
public:
    Engine::Event<ItemType> OnBoostClicked;  // armed
    bool wasClicked_ = false;

    bool wasClicked() const override { return wasClicked_; }
    void OnBoosterClickedInvoke() { OnBoostClicked.Raise(boostItemType); }
    bool CardClicked(Card& card) override = 0;
};
