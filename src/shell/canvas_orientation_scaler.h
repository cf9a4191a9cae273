#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "shell/i_orientation.h"

namespace Engine {
class CanvasScaler;
}

// Switches the canvas scaler's width-or-height match (and on tablets the reference
// resolution) between portrait and landscape.
class CanvasOrientationScaler : public Engine::Component, public IOrientation {
public:
    // Designer values.
    Engine::CanvasScaler* canvasScaler = nullptr;  // the one on this object when unset
    float portraitScale = 0.5f;
    float landscapeScale = 0;
    float portraitScaleLargeAR = 0.25f;
    float landscapeScaleLargeAR = 0.25f;
    Engine::Vector2 tabletLandscapeResolution{};
    Engine::Vector2 defaultResolution{};

    void OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) override;

protected:
    void Awake() override;
    void Start() override;

private:
    float portraitMatch_ = 0.5f;
    float landscapeMatch_ = 0;
};
