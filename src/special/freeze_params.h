#pragma once
#include "platform/engine/easing.h"

// Timing of the ice piece flying off a thawed card to the stock (designer-set).
struct FreezeParams {
    float delay = 0.25f;    // before the ice starts to fly
    float duration = 0.5f;  // its flight
    Engine::Ease ease = Engine::Ease::InOutQuad;
};
