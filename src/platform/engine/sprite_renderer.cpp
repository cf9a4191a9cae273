/*
 * Computes the world box around a scaled, rotated sprite.
 */
#include "platform/engine/sprite_renderer.h"

#include <cmath>

#include "platform/engine/game_object.h"

namespace Engine {

Rect SpriteRenderer::bounds() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale(), p = t.position();
    const float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    const float r = t.rotation() * Mathf::Deg2Rad;
    const float c = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
    // Each side adds both edges' projections: a 2 by 1 sprite turned 90 degrees gives about 1 by
    // 2.
    const float bw = w * c + h * sn, bh = w * sn + h * c;
    return {p.x - bw / 2, p.y - bh / 2, bw, bh};
}

}  // namespace Engine
