/*
 * Tests world points against a tap box in the object's own space and delivers taps.
 */
#include "platform/engine/tap_target.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"

namespace Engine {

bool TapTarget::ContainsWorldPoint(Vector2 world) const {
    const Vector3 s = transform().lossyScale();
    // InverseTransformPoint returns 0 on an axis without scale, which could pass as inside the
    // box.
    if (s.x == 0 || s.y == 0) return false;
    const Vector3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
    return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

Vector3 TapTarget::worldCenter() const {
    return transform().TransformPoint({offset.x, offset.y, 0});
}

void TapTarget::ReceiveTap() {
    OnTapReleased();
    // The hook may have destroyed this object; its listeners are then not told.
    if (!IsDestroyed()) onTapReleased.Raise();
}

const SpriteRenderer* TapTarget::sortingSprite() const {
    if (sortingRenderer) return sortingRenderer;
    return gameObject().GetComponent<SpriteRenderer>();
}

}  // namespace Engine
