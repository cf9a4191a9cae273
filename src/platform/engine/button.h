#pragma once
#include "platform/engine/event.h"
#include "platform/engine/selectable.h"

namespace Engine {

// Raises onClick when a tap is released on it while it is interactable; listeners are called
// in the order they subscribed.
class Button : public Selectable {
public:
    Event<> onClick;
    void OnPointerClick() override;
};

}  // namespace Engine
