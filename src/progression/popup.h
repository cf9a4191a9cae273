#pragma once
#include <cstdint>

#include "core/deck_visual.h"  // ITweenControll
#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace Engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace Engine

// A dialog's show and hide.
class IPopup {
public:
    virtual ~IPopup() = default;
    virtual void Show(std::int32_t levelID) = 0;
    virtual void Hide() = 0;
};

// Base of every dialog: a body that slides in from above the screen and out below it, on a
// canvas of its own that is switched off while the dialog is hidden.
class Popup : public Engine::Component, public ITweenControll {
public:
    static constexpr float SlideSeconds = 0.4f;
    static constexpr const char* LevelNumberTerm = "PopupBanner/LevelNumber";

    // Designer-set.
    Engine::RectTransform* popup = nullptr;
    Engine::Canvas* popupCanvas = nullptr;
    Engine::Text* bannerText = nullptr;

    Engine::Tween popupTween;
    bool isVisible = false;

    void KillTweens() override;
    virtual Engine::Tween ShowTween();
    virtual Engine::Tween HideTween();
    virtual void ChangePopupState(bool state);
    void SetLevelText(std::int32_t levelID);

    bool Sliding() const { return popupTween.IsActive(); }
    bool CanvasEnabled() const;
    // Shown: the canvas on and the body at its place (or on its way there).
    bool Shown() const { return isVisible && CanvasEnabled(); }

protected:
    void OnDestroy() override { KillTweens(); }
    // Insets the frame the body slides in at top and bottom and scales it up in landscape; back to
    // full height and scale 1 in portrait. (A root canvas's own rectangle always spans the screen.)
    void FitFrameToOrientation(bool landscape, float landscapeInset, float landscapeScale);
};
