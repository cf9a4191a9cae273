#pragma once
#include "platform/engine/component.h"
#include "shell/i_orientation.h"

namespace Engine {
class Camera;
}

// Holds a camera at a designer-set aspect ratio whatever the screen's shape.
class CustomCamera : public Engine::Component, public IOrientation {
public:
    Engine::Camera* targetCamera = nullptr;
    float aspectRatio = 9.f / 16.f;

    void OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Apply();
};
