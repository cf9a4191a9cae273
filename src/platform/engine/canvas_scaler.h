#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Engine {

// Sets the scale factor of the canvas on the same object. With ScaleWithScreenSize the canvas
// keeps the reference resolution's proportions, matching the width (0), the height (1) or a
// blend of both in log space, as common UI systems do.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // used with ConstantPixelSize

    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace Engine
