#pragma once
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "special/freeze_params.h"

class Card;

// How a thaw looks: the card shows its face without ice, the ice plays its fly-off and flies to
// the stock above the interface, then comes to rest hidden on the card. The frozen card rule
// decides when a thaw happens and what it does; this only shows it.
class IceLook : public Engine::Component {
public:
    FreezeParams freezeParams;  // designer-set

    // Plays the thaw of `card` with the ice flying to `target`; `thawed` runs once the ice has
    // gone and is back at rest.
    void Thaw(Card& card, Engine::Vector3 target, std::function<void()> thawed);
};
