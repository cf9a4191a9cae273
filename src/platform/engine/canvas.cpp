/*
 * Finds the outermost canvas by walking up the transforms and derives scale and size from it, so
 * nested canvases share their root's values. Nothing is cached: re-parenting or a screen change
 * shows at the next call.
 */
#include "platform/engine/canvas.h"

#include "platform/engine/canvas_scaler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"

namespace Engine {

namespace {
Canvas* CanvasAbove(const Canvas& c) {
    // Starts at the parent so that a canvas does not find itself.
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        if (Canvas* above = t->gameObject().GetComponent<Canvas>()) return above;
    return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const {
    return CanvasAbove(*this) == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* above = CanvasAbove(*c)) c = above;
    return *c;
}

float Canvas::scaleFactor() const {
    // The cast only allows calling the non-const rootCanvas, which changes nothing.
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    const CanvasScaler* scaler = root.gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.f;
    return scaler->ComputeScaleFactor(static_cast<float>(Screen::width()),
                                      static_cast<float>(Screen::height()));
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    // A 2160 x 3840 screen at scale 2 measures 1080 x 1920 canvas units.
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const {
    return screen * (1.f / scaleFactor());
}
Vector2 Canvas::CanvasToScreenPoint(Vector2 canvas) const {
    return canvas * scaleFactor();
}

}  // namespace Engine
