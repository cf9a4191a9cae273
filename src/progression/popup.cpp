/*
 * Holds the slide, the canvas switch and the banner shared by the dialogs. The body moves by its
 * anchors, measured in heights of its parent: it waits one height above, rests at 0 to 1 and
 * leaves to one height below. A single popupTween carries both directions, so starting one ends
 * the other.
 */
#include "progression/popup.h"

#include "platform/engine/canvas.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "progression/popup_ui.h"
#include "shell/rect_extensions.h"

void Popup::KillTweens() {
    popupTween.Kill(false);
}

Engine::Tween Popup::ShowTween() {
    KillTweens();
    // Set before the body check, so a dialog without a body still counts as visible.
    isVisible = true;
    if (!popup) return {};
    popupTween = RectExtensions::MoveRect(*popup, {0, 0}, {1, 1}, SlideSeconds, Engine::Ease::OutBack);
    return popupTween;
}

Engine::Tween Popup::HideTween() {
    KillTweens();
    if (!popup) {
        isVisible = false;
        return {};
    }
    Engine::RectTransform* body = popup;
    popupTween = RectExtensions::MoveRect(*popup, {0, -1}, {1, 0}, SlideSeconds, Engine::Ease::InExpo)
                     .OnComplete(GetLifetime(), [this, body] {
                         // Back from below to above the frame, so that the next show comes in from
                         // the top again.
                         body->SetAnchors({0, 1}, {1, 2});
                         isVisible = false;
                     });
    return popupTween;
}

void Popup::ChangePopupState(bool state) {
    if (popupCanvas) popupCanvas->SetEnabled(state);
    isVisible = state;
}

bool Popup::CanvasEnabled() const {
    return !popupCanvas || popupCanvas->enabled();
}

void Popup::SetLevelText(std::int32_t levelID) {
    if (bannerText)
        bannerText->text =
            PopupUI::Format(PopupUI::Term(LevelNumberTerm, "Level {0}"), std::to_string(levelID));
}

// Works on the body's parent, because the slide keeps changing the body's own anchors. For a
// stretched frame in a parent 1000 high, an inset of 110 leaves 780, drawn at scale 1.15 as 897.
void Popup::FitFrameToOrientation(bool landscape, float landscapeInset, float landscapeScale) {
    Engine::Transform* frame = popup ? popup->transform().parent() : nullptr;
    auto* rect = frame ? RectExtensions::GetRect(*frame) : nullptr;
    if (!rect) return;
    RectExtensions::SetTop(*rect, landscape ? landscapeInset : 0);
    RectExtensions::SetBottom(*rect, landscape ? landscapeInset : 0);
    const float s = landscape ? landscapeScale : 1.f;
    rect->transform().localScale = {s, s, 1};
}
