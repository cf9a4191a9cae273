#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/pointer_click_handler.h"

namespace Engine {

class Graphic;

// Common part of buttons and toggles: the interactable switch and the graphic that shows it.
class Selectable : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    // Multiplied into the target graphic's colour while the control cannot be used.
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    // Interactable, active and not switched off by a canvas group above.
    bool IsInteractable() const;
};

// Whether the canvas groups at and above `t` let their controls be used.
bool GroupsAllowInteraction(const Transform& t);

}  // namespace Engine
