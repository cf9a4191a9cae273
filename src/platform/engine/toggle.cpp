/*
 * Flips a switch on clicks while it is interactable; the graphic is updated before listeners hear
 * of the change.
 */
#include "platform/engine/toggle.h"

#include "platform/engine/graphic.h"

namespace Engine {

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(isOn_);
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(isOn_);
}

}  // namespace Engine
