#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/screen.h"
#include "shell/viewport_handler.h"

namespace Engine {
class RectTransform;
}

// Follows the display's orientation while the device's own auto-rotation setting allows it,
// keeps the interface parents inside the safe area, and tells the viewport about changes.
// A desktop window counts as portrait when it is taller than wide, landscape otherwise, so a
// resize that flips its shape is an orientation change like turning a phone.
class OrientationController : public Engine::Component {
public:
    // The display orientation last acted on.
    Engine::ScreenOrientation currentOrientation = Engine::ScreenOrientation::Portrait;
    static inline thread_local bool UsingSafeArea = false;

    // Designer references and values.
    Engine::RectTransform* mainCanvas = nullptr;
    std::vector<Engine::RectTransform*> uiParents;
    float safeAreaMoveAmount = 0;

    Engine::Rect lastSafeArea{};
    bool autoRotationOn = true;

    // The application came back to (or left) the foreground: the device setting may have been
    // switched meanwhile.
    void OnApplicationFocus(bool hasFocus);

    static ViewportHandler::OrientationEnum ToViewportOrientation(Engine::ScreenOrientation o);
    // The display's orientation, or the one its shape says where the two disagree (a window
    // reports portrait whatever its shape).
    static Engine::ScreenOrientation ReadDisplayOrientation();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Original {
        Engine::RectTransform* rect;
        Engine::Lifetime life;
        Engine::Vector2 anchorMin, anchorMax;
        float top;
    };

    void Initialise();
    void ApplyAutoRotationRule();
    void InitCanvasSizes();
    void MeasureCanvas(Engine::ScreenOrientation display);
    bool NeedsChange(Engine::ScreenOrientation display) const;
    void HandleOrientationChange(Engine::ScreenOrientation display);
    void OnResolutionChanged(int width, int height);
    void ApplySafeArea();
    void Remember(Engine::RectTransform& rt);
    void RestoreOriginals();

    std::vector<Original> originals_;
    bool subscribed_ = false;
};
