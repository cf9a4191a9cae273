/*
 * Sets the target camera's aspect ratio at start and again on orientation events, whatever the new
 * orientation; without a camera it does nothing.
 */
#include "shell/custom_camera.h"

#include "platform/engine/camera.h"

void CustomCamera::Awake() {
    ViewportHandler::OnOrientationChange.Subscribe(
        GetLifetime(), [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
}

void CustomCamera::Start() {
    Apply();
}

void CustomCamera::OnOrientationChange(ViewportHandler::OrientationEnum) {
    Apply();
}

void CustomCamera::Apply() {
    if (targetCamera) targetCamera->SetAspect(aspectRatio);
}
