#pragma once

namespace Engine {

// Implemented by interface components that answer a released tap (buttons, toggles, or a
// game's own clickable panels). The input system calls the nearest one at or above the
// element that was hit.
class IPointerClickHandler {
public:
    virtual void OnPointerClick() = 0;

protected:
    ~IPointerClickHandler() = default;
};

}  // namespace Engine
