/*
 * Shows a localised message and closes it from either button. Show fills the text before the tween
 * starts; Hide leaves the popup state alone until its tween completes.
 */
#include "progression/alert_popup.h"

#include "core/board_ports.h"
#include "platform/engine/button.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "platform/services/localization.h"
#include "progression/popup_underlay.h"

void AlertPopup::Start() {
    for (Engine::Button* b : {continueButton, closeButton})
        if (b) b->onClick.Subscribe(GetLifetime(), [this] { Hide(); });
}

void AlertPopup::Show(const std::string& text) {
    if (underlay) underlay->Show();
    _term = text;
    if (messageText) {
        messageText->termKey = text;
        messageText->text = Orvane::Services::Localization::Get(text);
    }
    BoardPorts::PlaySFX("popupIn");
    ChangePopupState(true);
    ShowTween();
}

void AlertPopup::Hide() {
    if (!isVisible) return;
    BoardPorts::PlaySFX("popupOut");
    if (underlay) underlay->Hide();
    Engine::RectTransform* body = popup;
    HideTween().OnComplete(GetLifetime(), [this, body] {
        // These anchors span the parent's width just above its top edge, parking the body out of
        // view.
        if (body) body->SetAnchors({0, 1}, {1, 2});
        ChangePopupState(false);
    });
}
