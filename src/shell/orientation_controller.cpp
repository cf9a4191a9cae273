/*
 * Keeps the viewport's orientation and the interface's safe-area layout in step with the display.
 * Awake and Start both set the starting state; after that, Update polls every frame and resolution
 * events arrive in between, and both paths go through NeedsChange and HandleOrientationChange. The
 * safe area is applied last, because the top inset depends on currentOrientation. Clearing
 * lastSafeArea is how the other methods ask for that layout to be redone.
 */
#include "shell/orientation_controller.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/services/log.h"
#include "shell/rect_extensions.h"
#include "shell/screen_helper.h"

using Engine::Screen;
using Engine::ScreenOrientation;
using Engine::Vector2;
using Orvane::Services::Log;

namespace {

constexpr ScreenOrientation kAllOrientations[] = {
    ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown, ScreenOrientation::LandscapeLeft,
    ScreenOrientation::LandscapeRight};

float SqrDistance(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

ViewportHandler::OrientationEnum OrientationController::ToViewportOrientation(ScreenOrientation o) {
    return Engine::IsLandscape(o) ? ViewportHandler::OrientationEnum::Landscape
                                  : ViewportHandler::OrientationEnum::Portrait;
}

ScreenOrientation OrientationController::ReadDisplayOrientation() {
    const ScreenOrientation o = Screen::orientation();
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return o;  // a minimised window says nothing about its shape
    const bool tall = h > w;
    // Keeps the reported value when it agrees with the shape, so PortraitUpsideDown survives in a
    // tall window. A 1920 by 1080 window reporting Portrait becomes LandscapeLeft; a square counts
    // as landscape.
    if (Engine::IsLandscape(o) != tall) return o;
    return tall ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void OrientationController::Awake() {
    Initialise();
    // Guards against a second subscription, which would handle every resize twice.
    if (!subscribed_) {
        subscribed_ = true;
        Screen::resolutionChanged().Subscribe(GetLifetime(),
                                              [this](int w, int h) { OnResolutionChanged(w, h); });
    }
}

void OrientationController::Start() {
    // Repeats the setup, which gives a viewport that was missing during Awake a second chance to
    // be filled in.
    Initialise();
}

void OrientationController::Initialise() {
    // The rule first: allowing rotation may turn the display before it is read.
    ApplyAutoRotationRule();
    currentOrientation = ReadDisplayOrientation();
    InitCanvasSizes();
}

void OrientationController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) ApplyAutoRotationRule();
}

void OrientationController::ApplyAutoRotationRule() {
    const std::optional<bool> setting = Screen::deviceAutoRotationSetting();
    if (!setting) {
        Log::Warning("Device accelerometer unavailable.");
    }
    // A device that gives no answer is treated as having rotation switched on.
    autoRotationOn = setting.value_or(true);
    for (ScreenOrientation o : kAllOrientations) Screen::SetAutorotate(o, autoRotationOn);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
}

void OrientationController::InitCanvasSizes() {
    ViewportHandler* viewport = ViewportHandler::Instance();
    if (!viewport) return;
    // The viewport takes the orientation the display starts in; a game started with the device
    // held sideways would otherwise lay out a portrait board until the device turns again.
    viewport->SetCurrentOrientation(ToViewportOrientation(currentOrientation));
    MeasureCanvas(currentOrientation);
}

void OrientationController::MeasureCanvas(ScreenOrientation display) {
    ViewportHandler* viewport = ViewportHandler::Instance();
    if (!viewport || !mainCanvas) return;
    const Engine::Rect r = mainCanvas->GetWorldRect();
    // One measurement serves both orientations by swapping the sides: a canvas of 1920 by 1080 in
    // landscape gives a portrait size of 1080 by 1920.
    const Vector2 asIs{r.width, r.height}, turned{r.height, r.width};
    const bool landscape = Engine::IsLandscape(display);
    viewport->portraitSize = landscape ? turned : asIs;
    viewport->landscapeSize = landscape ? asIs : turned;
}

bool OrientationController::NeedsChange(ScreenOrientation display) const {
    // With rotation on, a turn from Portrait to PortraitUpsideDown counts as a change although the
    // viewport sees both as portrait. With it off, only a mismatch with the viewport does.
    if (display != currentOrientation && autoRotationOn) return true;
    // The viewport must match what the display shows, whatever set it last.
    const ViewportHandler* viewport = ViewportHandler::Instance();
    return viewport && viewport->CurrentOrientation() != ToViewportOrientation(display);
}

void OrientationController::Update() {
    const ScreenOrientation display = ReadDisplayOrientation();
    if (NeedsChange(display)) HandleOrientationChange(display);
    ApplySafeArea();
}

void OrientationController::HandleOrientationChange(ScreenOrientation display) {
    // Set before anything else, so that NeedsChange settles and ApplySafeArea picks the inset for
    // the new orientation.
    currentOrientation = display;
    if (ViewportHandler* viewport = ViewportHandler::Instance()) {
        viewport->SetCurrentOrientation(ToViewportOrientation(display));
        viewport->ComputeNewResolution();
    }
    lastSafeArea = {};
}

void OrientationController::OnResolutionChanged(int width, int height) {
    if (width <= 0 || height <= 0) return;
    ScreenHelper::UpdateAspectRatios(width, height);
    const ScreenOrientation display = ReadDisplayOrientation();
    // The canvas sizes are stored before the viewport is told to recompute, so it never works
    // beside sizes from the old shape.
    MeasureCanvas(display);
    if (NeedsChange(display)) {
        HandleOrientationChange(display);
    } else {
        // Same orientation, new shape: the visible rectangle and the safe area still change.
        if (ViewportHandler* viewport = ViewportHandler::Instance()) viewport->ComputeNewResolution();
        lastSafeArea = {};
    }
    ApplySafeArea();
}

void OrientationController::ApplySafeArea() {
    const Engine::Rect safe = Screen::safeArea();
    // Update calls this every frame, so an unchanged safe area must end here cheaply.
    if (safe == lastSafeArea) return;
    lastSafeArea = safe;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return;
    // Turns pixels into fractions of the screen. On a 1000 by 2000 screen, a safe area starting at
    // y 100 and 1800 high gives anchors from 0.05 to 0.95.
    const Vector2 anchorMin{safe.x / w, safe.y / h};
    const Vector2 anchorMax{(safe.x + safe.width) / w, (safe.y + safe.height) / h};
    // The distances are squared, so 1e-10 allows an error of about 0.00001 in the anchors.
    if (SqrDistance(anchorMin, {0, 0}) < 1e-10f && SqrDistance(anchorMax, {1, 1}) < 1e-10f) {
        UsingSafeArea = false;
        // Rectangles fitted to an earlier, smaller safe area get their own layout back.
        RestoreOriginals();
        return;
    }
    UsingSafeArea = true;
    // Only upright Portrait uses the designer's amount. Elsewhere -15 makes offsetMax.y +15, which
    // reaches 15 units above the upper anchor.
    const float top = currentOrientation == ScreenOrientation::Portrait ? safeAreaMoveAmount : -15.f;
    for (Engine::RectTransform* rt : uiParents) {
        if (!rt) continue;
        // Must come before the anchors are changed, or the fitted values would be saved as the
        // originals.
        Remember(*rt);
        rt->SetAnchors(anchorMin, anchorMax);
        RectExtensions::SetTop(*rt, top);
    }
}

void OrientationController::Remember(Engine::RectTransform& rt) {
    const bool known =
        std::any_of(originals_.begin(), originals_.end(), [&](const Original& o) { return o.rect == &rt; });
    // Saved only the first time, since later calls see a rectangle that is already fitted. The
    // offset is negated into the form SetTop takes.
    if (!known) originals_.push_back({&rt, rt.GetLifetime(), rt.anchorMin, rt.anchorMax, -rt.offsetMax().y});
}

void OrientationController::RestoreOriginals() {
    for (const Original& o : originals_) {
        // The rectangle may have been destroyed since it was saved, so its lifetime is checked
        // before the raw pointer is used.
        if (!o.life.Alive()) continue;
        o.rect->SetAnchors(o.anchorMin, o.anchorMax);
        RectExtensions::SetTop(*o.rect, o.top);
    }
    // Emptied so that the next fitting records the layout as it is then.
    originals_.clear();
}
