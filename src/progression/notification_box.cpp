/*
 * Shows a short text in a box that grows in and shrinks out. The string _shown doubles as the
 * visibility flag: Show sets it and Hide clears it. Both first cancel the running scale tween and
 * the pending automatic hide, so one animation and one timer at most are alive.
 */
#include "progression/notification_box.h"

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"
#include "platform/engine/transform.h"

void NotificationBox::Start() {
    if (button) button->onClick.Subscribe(GetLifetime(), [this] { Hide(); });
    // Hidden, the box is inactive too: at scale 0 it would still catch taps.
    if (boxRect && _shown.empty()) {
        boxRect->localScale = {0, 0, 1};
        boxRect->gameObject().SetActive(false);
    }
    if (characterAnim && _shown.empty()) characterAnim->SetActive(false);
}

void NotificationBox::Show(const std::string& text, bool autoHide) {
    // An empty text is kept as a space, since an empty _shown would make IsShown report a hidden
    // box.
    _shown = text.empty() ? " " : text;
    if (characterAnim) characterAnim->SetActive(true);
    if (notificationText) notificationText->text = text;
    // A shrink left running would fight the growth over the same scale and deactivate the box at
    // its end.
    _tween.Kill(false);
    if (boxRect) {
        boxRect->gameObject().SetActive(true);
        _tween = Engine::Tween::Scale(*boxRect, 1.f, t2)
                     .SetEase(Engine::Ease::OutBack)
                     .OnComplete(GetLifetime(), [this] { OnNotificationShown.Raise(); });
    } else {
        OnNotificationShown.Raise();
    }
    StopCoroutine(_hideRoutine);
    _hideRoutine = {};
    if (autoHide) _hideRoutine = StartCoroutine(HideLater());
}

void NotificationBox::Hide() {
    StopCoroutine(_hideRoutine);
    _hideRoutine = {};
    _tween.Kill(false);
    // Cleared before the event, so its listeners already see IsShown as false.
    _shown.clear();
    OnNotificationHidden.Raise();
    if (characterAnim) characterAnim->SetActive(false);
    if (!boxRect) return;
    Engine::Transform* box = boxRect;
    _tween = Engine::Tween::Scale(*boxRect, 0.f, t2)
                 .SetEase(Engine::Ease::InExpo)
                 .OnComplete(GetLifetime(), [box] { box->gameObject().SetActive(false); });
}

void NotificationBox::ClearEvents() {
    OnNotificationShown.Clear();
    OnNotificationHidden.Clear();
}

Engine::Routine NotificationBox::HideLater() {
    co_await Engine::WaitForSeconds{AutoHideSeconds};
    Hide();
}
