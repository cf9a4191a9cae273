/*
 * Forwards a click to the listeners, dropping it while the button is not interactable.
 */
#include "platform/engine/button.h"

namespace Engine {

void Button::OnPointerClick() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace Engine
