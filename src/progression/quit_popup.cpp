/*
 * Shows and hides the quit dialog; its close button raises the back button's click, so both run
 * the same handlers.
 */
#include "progression/quit_popup.h"

#include "platform/engine/button.h"
#include "platform/engine/rect_transform.h"

void QuitPopup::Start() {
    if (closeButton && backButton)
        closeButton->onClick.Subscribe(GetLifetime(), [this] { backButton->onClick.Raise(); });
}

void QuitPopup::Show(std::int32_t levelID) {
    SetLevelText(levelID + 1);
    ChangePopupState(true);
    ShowTween();
}

void QuitPopup::Hide() {
    Engine::RectTransform* body = popup;
    HideTween().OnComplete(GetLifetime(), [this, body] {
        // Parks the body one full height above its parent.
        if (body) body->SetAnchors({0, 1}, {1, 2});
        ChangePopupState(false);
    });
}
