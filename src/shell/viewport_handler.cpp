#include "shell/viewport_handler.h"

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/services/log.h"
#include "shell/screen_helper.h"

using Engine::Vector3;
using Orvane::Services::Log;

namespace {

// Without a camera the rectangle is laid around the world origin.
Vector3 CameraPosition(const Engine::Camera* camera) {
    return camera ? camera->transform().position() : Vector3{};
}

}  // namespace

std::optional<ViewportHandler::Fit> ViewportHandler::ComputeFit(OrientationEnum orientation, float unitsSize,
                                                                float aspect, float portraitScale,
                                                                float landscapeScale,
                                                                Vector3 cameraPosition) {
    if (!(aspect > 0) || !std::isfinite(aspect)) return std::nullopt;
    float u = unitsSize;
    float scale = portraitScale;
    if (orientation == OrientationEnum::Landscape) {
        // Boards no taller than the default need a little more room in landscape.
        scale = u > DefaultUnitsSize ? landscapeScale : landscapeScale - 0.7f;
        u = u / aspect;
    }
    Fit f;
    f.orthographicSize = u / scale;
    f.height = 2 * u / scale;
    f.width = aspect * f.height;

    const float cx = cameraPosition.x, cy = cameraPosition.y;
    const float left = cx - f.width / 2, right = cx + f.width / 2;
    const float bottom = cy - f.height / 2, top = cy + f.height / 2;
    f.bottomLeft = {left, bottom, 0};
    f.bottomCenter = {cx, bottom, 0};
    f.bottomRight = {right, bottom, 0};
    f.middleLeft = {left, cy, 0};
    f.middleCenter = {cx, cy, 0};
    f.middleRight = {right, cy, 0};
    f.topLeft = {left, top, 0};
    f.topCenter = {cx, top, 0};
    f.topRight = {right, top, 0};
    return f;
}

void ViewportHandler::SetUnitsSize(float value) {
    unitsSize = value;
    ComputeNewResolution();
}

float ViewportHandler::UnitsForHeight(float viewHeight) const {
    // The fit's height is linear in the units on each side of the default size (landscape changes
    // its divisor there); the smaller side is tried first.
    auto heightAt = [this](float u) {
        const std::optional<Fit> f =
            ComputeFit(currentOrientation, u, GetAspectRatio(), portraitScale, landscapeScale, {});
        return f ? f->height : 0.f;
    };
    const float atDefault = heightAt(DefaultUnitsSize);
    if (atDefault <= 0 || viewHeight <= 0) return unitsSize;
    if (viewHeight <= atDefault) return DefaultUnitsSize * viewHeight / atDefault;
    const float above = DefaultUnitsSize * 2;
    return above * viewHeight / heightAt(above);
}

void ViewportHandler::ComputeNewResolution() {
    const std::optional<Fit> f = ComputeFit(currentOrientation, unitsSize, GetAspectRatio(), portraitScale,
                                            landscapeScale, CameraPosition(camera));
    if (!f) {
        Log::Warning("Viewport: the screen has no usable aspect ratio; keeping the last fit.");
        return;
    }
    fit_ = *f;
    if (!locked && camera) camera->orthographicSize = f->orthographicSize;
    height = f->height;
    width = f->width;

    OnOrientationChange.Raise(currentOrientation);

    if (completion_.valid()) StopCoroutine(completion_);
    completion_ = StartCoroutine(RaiseCompletedNextFrame(currentOrientation));
}

Engine::Routine ViewportHandler::RaiseCompletedNextFrame(OrientationEnum orientation) {
    co_await Engine::NextFrame{};
    completion_ = {};
    OnOrientationChangeCompleted.Raise(orientation);
}

Engine::Vector2 ViewportHandler::CanvasSize() const {
    return currentOrientation == OrientationEnum::Portrait ? portraitSize : landscapeSize;
}

float ViewportHandler::GetAspectRatio() const {
    return currentOrientation == OrientationEnum::Portrait ? ScreenHelper::portraitAR
                                                           : ScreenHelper::landscapeAR;
}

Vector3 ViewportHandler::GameBoardPos() const {
    return currentOrientation == OrientationEnum::Portrait ? MiddleCenter() : BottomCenter();
}

Vector3 ViewportHandler::SwapPos() const {
    const bool portrait = currentOrientation == OrientationEnum::Portrait;
    const float f = portrait ? swapPosPortrait : swapPosLandscape;
    // The pile sits f of the way from the camera's centre towards the bottom centre. Measured
    // from the camera so that it stays on screen wherever the camera stands; with the camera
    // at the world origin this is (middle centre + bottom centre) * f.
    const Vector3 mc = MiddleCenter(), bc = BottomCenter();
    Vector3 pos = mc + (bc - mc) * f;
    pos.z = 0;
    if (!portrait && ScreenHelper::largeAR) pos.x += 0.5f;
    return pos;
}

void ViewportHandler::TakeOverInstance() {
    // Scenes load while the previous one still stands, so the newest handler takes over
    // instead of destroying itself as other single instances do.
    if (ViewportHandler* previous = Instance(); previous && previous != this) ReleaseInstance(previous);
    ClaimInstance(this);
}

void ViewportHandler::TakeOwnCamera() {
    if (Engine::Camera* own = gameObject().GetComponent<Engine::Camera>()) camera = own;
}

void ViewportHandler::Awake() {
    TakeOverInstance();
    TakeOwnCamera();
    if (!locked) {
        if (ScreenHelper::largeAR) swapPosLandscape = 0.91f;
        if (ScreenHelper::isTablet()) {
            portraitScale = 2.2f;
            landscapeScale = 2.8f;
        }
    }
}

void ViewportHandler::OnEnable() {
    TakeOverInstance();
    TakeOwnCamera();
}

void ViewportHandler::Start() {
    ComputeNewResolution();
}

void ViewportHandler::OnDestroy() {
    ReleaseInstance(this);
}
