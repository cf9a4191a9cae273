/*
 * Computes the canvas scale from the screen and reference sizes, using the fixed factor when
 * either has no positive extent.
 */
#include "platform/engine/canvas_scaler.h"

#include <cmath>

namespace Engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.f;
    // Logs make doubling and halving cancel out: ratios 2 and 0.5 at an even blend give 1, where a
    // plain average gives 1.25.
    const float logW = std::log2(screenWidth / referenceResolution.x);
    const float logH = std::log2(screenHeight / referenceResolution.y);
    return std::exp2(Mathf::Lerp(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
}

}  // namespace Engine
