#pragma once
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"

namespace Engine {

// An orthographic camera looking down the z axis. It shows orthographicSize world units above
// and below its position; the width follows the aspect (the screen's unless set).
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height, in world units
    Color backgroundColor = Color::Hex(0x1B2A4A);
    bool isMain = false;  // the main camera when several exist

    // The first active camera marked main, else the first active camera; null when none.
    static Camera* main();

    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_.reset(); }

    // Screen points are pixels from the bottom-left corner; z carries the distance along the
    // view axis, as engines do.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world rectangle the camera shows.
    Rect visibleWorldRect() const;

private:
    RegistryEntry<Camera> entry_{this};
    std::optional<float> aspect_;
};

}  // namespace Engine
