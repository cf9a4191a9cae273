/*
 * Converts between the stored pivot position and size and the corner offsets, and asks UITree for
 * the laid-out rectangle. Nothing is cached here, so every query follows the current fields.
 */
#include "platform/engine/rect_transform.h"

#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui_tree.h"

namespace Engine {

Vector2 RectTransform::offsetMin() const {
    // With size 100, pivot 0.5 and position 0 the lower corner is at -50 and the upper one at 50.
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 d = value - offsetMin();
    sizeDelta = sizeDelta - d;
    // Raising the lower corner by 10 at pivot 0.5 shrinks the size by 10 and moves the pivot by 5,
    // which leaves the upper corner in place.
    anchoredPosition = anchoredPosition + Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 d = value - offsetMax();
    sizeDelta = sizeDelta + d;
    anchoredPosition = anchoredPosition + Vector2{d.x * pivot.x, d.y * pivot.y};
}

Rect RectTransform::GetWorldRect() const {
    return UITree::NodeOf(gameObject()).rect;
}

Rect RectTransform::GetScreenRect() const {
    const Canvas* c = canvas();
    // Outside any canvas the scale is 1, so both rectangles are equal.
    const float s = c ? c->scaleFactor() : 1.f;
    const Rect r = GetWorldRect();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace Engine
