/*
 * Fits one canvas scaler to the screen's orientation: Awake saves the starting reference
 * resolution and subscribes, Start chooses the match values for phone or tablet, and orientation
 * events then write the matching values to the scaler.
 */
#include "shell/canvas_orientation_scaler.h"

#include "platform/engine/canvas_scaler.h"
#include "platform/engine/game_object.h"
#include "shell/screen_helper.h"

void CanvasOrientationScaler::Awake() {
    if (!canvasScaler) canvasScaler = gameObject().GetComponent<Engine::CanvasScaler>();
    // Remembered before the first orientation event can rewrite it (the viewport raises one when
    // it starts, which may be before this component starts).
    if (canvasScaler) defaultResolution = canvasScaler->referenceResolution;
    ViewportHandler::OnOrientationChange.Subscribe(
        GetLifetime(), [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
}

void CanvasOrientationScaler::Start() {
    const bool tablet = ScreenHelper::isTablet();
    portraitMatch_ = tablet ? portraitScaleLargeAR : portraitScale;
    landscapeMatch_ = tablet ? landscapeScaleLargeAR : landscapeScale;
    // Applied by hand, because an event raised before this point used the initial match values,
    // 0.5 and 0.
    if (const ViewportHandler* viewport = ViewportHandler::Instance())
        OnOrientationChange(viewport->CurrentOrientation());
}

void CanvasOrientationScaler::OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) {
    if (!canvasScaler) return;
    if (newOrientation == ViewportHandler::OrientationEnum::Portrait) {
        canvasScaler->matchWidthOrHeight = portraitMatch_;
        canvasScaler->referenceResolution = defaultResolution;
        return;
    }
    canvasScaler->matchWidthOrHeight = landscapeMatch_;
    // Anything but Portrait arrives here; with no tablet resolution set, the reference resolution
    // stays as it was.
    if (ScreenHelper::isTablet() && tabletLandscapeResolution != Engine::Vector2{})
        canvasScaler->referenceResolution = tabletLandscapeResolution;
}
