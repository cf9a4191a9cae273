#pragma once
#include <string>

#include "platform/engine/graphic.h"

namespace Engine {

// A named sprite stretched over the element's rectangle; without a sprite name it is a plain
// rectangle in its colour (underlays, panels). Filled images show only fillAmount of the
// sprite (bars, timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string spriteName;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin =
        0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, clockwise
    float fillAmount = 1;
    bool preserveAspect = false;

    float filled() const { return type == Type::Filled ? Mathf::Clamp01(fillAmount) : 1.f; }
};

}  // namespace Engine
