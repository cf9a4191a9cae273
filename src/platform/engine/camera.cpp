/*
 * Picks the main camera and converts between screen, viewport and world coordinates. Conversions
 * go through the viewport and rest on visibleWorldRect, which is computed afresh from position,
 * size and aspect, so nothing needs refreshing after the camera moves or the screen is resized.
 */
#include "platform/engine/camera.h"

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"

namespace Engine {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry<Camera>::Current().items()) {
        if (!c->isActiveAndEnabled()) continue;
        // A marked camera wins at once, even when an unmarked active one came earlier; that one is
        // kept only as the fallback.
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    const int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.f;
}

Rect Camera::visibleWorldRect() const {
    const Vector3 p = transform().position();
    // With size 5 on a 1080 x 1920 screen the aspect is 0.5625, so the view is 10 units high and
    // 5.625 wide.
    const float h = 2 * orthographicSize, w = h * aspect();
    return {p.x - w / 2, p.y - h / 2, w, h};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Rect r = visibleWorldRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, transform().position().z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Rect r = visibleWorldRect();
    // A rectangle without width or height maps to 0 instead of dividing by zero.
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {div(world.x - r.x, r.width), div(world.y - r.y, r.height), world.z - transform().position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return ViewportToWorldPoint({w > 0 ? s.x / w : 0.f, h > 0 ? s.y / h : 0.f, s.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

}  // namespace Engine
