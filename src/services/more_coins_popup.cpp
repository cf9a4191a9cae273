/*
 * Shows and hides the more-coins offer with a sound, an optional underlay and a slide. The close
 * button, the shop button and the back action end in Hide, while a paid reward calls HideThen with
 * work to do afterwards. When the slide ends the popup is switched off, a decline is reported if
 * both callbacks are still set, and then that work runs.
 */
#include "services/more_coins_popup.h"

#include "core/board_ports.h"
#include "platform/engine/button.h"
#include "platform/engine/input_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/world.h"
#include "progression/popup_underlay.h"

void MoreCoinsPopup::Start() {
    Engine::Lifetime life = GetLifetime();
    if (closePopupOverlay) closePopupOverlay->onClick.Subscribe(life, [this] { Hide(); });
    if (openShopButton) openShopButton->onClick.Subscribe(life, [this] { Hide(); });
    Engine::World::Current().GetSystem<Engine::InputSystem>().onBack.Subscribe(life, [this] {
        if (isVisible) Hide();
    });
}

void MoreCoinsPopup::Show(std::int32_t /*levelID*/) {
    BoardPorts::PlaySFX("popupIn");
    ChangePopupState(true);
    if (underlay) underlay->Show();
    ShowTween();
}

void MoreCoinsPopup::Hide() {
    HideThen(nullptr);
}

void MoreCoinsPopup::HideThen(std::function<void()> then) {
    // A plain close during a slide is ignored, so a double press gives one slide and one sound.
    if (Sliding() && !then) return;  // a reward closes it even mid-slide
    BoardPorts::PlaySFX("popupOut");
    if (underlay) underlay->Hide();
    Engine::RectTransform* body = popup;
    HideTween().OnComplete(GetLifetime(), [this, body, then = std::move(then)] {
        // Vertical anchors from 1 to 2 leave the body one parent height above its parent.
        if (body) body->SetAnchors({0, 1}, {1, 2});
        ChangePopupState(false);
        if (onComplete && onFail) {
            // A copy is called, so the running function survives if the callback replaces or
            // clears onFail.
            auto fail = onFail;
            fail();
        }
        onComplete = nullptr;
        if (then) then();
    });
}
