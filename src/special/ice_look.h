#pragma once
#include <functional>

#include "core/card_rule.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "special/freeze_params.h"

class Card;

// How ice looks. It forms on a frozen card that has just turned up and then rests in a loop; in
// a thaw the card shows its face without ice, the ice plays its fly-off and flies to the stock
// above the interface, then comes to rest hidden on the card. The frozen card rule decides when
// and what; this only shows it.
class IceLook : public Engine::Component {
public:
    FreezeParams freezeParams;  // designer-set

    // Shows the ice of an open frozen card that came to lie open as `how` says.
    void FormIce(Card& card, CardShown how);
    // Plays the thaw of `card` with the ice flying to `target`; `thawed` runs once the ice has
    // gone and is back at rest.
    void Thaw(Card& card, Engine::Vector3 target, std::function<void()> thawed);
    // The unfreeze booster's thaw: the card shows its face without ice and the ice melts away
    // where it lies.
    void Melt(Card& card);
};
