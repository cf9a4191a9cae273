#include "scenes/dialog_look.h"

#include <initializer_list>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_scaler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "progression/alert_popup.h"
#include "progression/complete_popup.h"
#include "progression/lost_popup.h"
#include "progression/quit_popup.h"
#include "scenes/game_scene.h"
#include "scenes/hud_views.h"
#include "services/in_game_shop.h"
#include "services/more_coins_popup.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;

bool HasSprite(const GameObject& obj, const char* sprite) {
    const auto* img = obj.GetComponent<Engine::Image>();
    return img && img->spriteName == sprite;
}

// Texts on a dialog's paper are dark; those on buttons and the ribbon stay white.
void InkTexts(Engine::Transform& t, bool onPaper) {
    GameObject& obj = t.gameObject();
    if (obj.GetComponent<Engine::Button>() || HasSprite(obj, "Ribbon")) onPaper = false;
    if (HasSprite(obj, "PopupPanel")) onPaper = true;
    if (auto* text = obj.GetComponent<Engine::Text>(); text && onPaper)
        text->color = Engine::Color::Hex(0x2B3350);
    for (Engine::Transform* child : t.children()) InkTexts(*child, onPaper);
}

// A caption at the left of a number's row, the number moved to the right.
void Caption(Engine::Text* number, const char* caption) {
    if (!number) return;
    number->alignment = Engine::TextAnchor::MiddleRight;
    auto* parent = number->transform().parent();
    auto* rt = number->gameObject().GetComponent<RectTransform>();
    if (!parent || !rt) return;
    auto& label = GameObject::Create("Caption", parent).AddComponent<RectTransform>();
    label.anchorMin = rt->anchorMin;
    label.anchorMax = rt->anchorMax;
    label.pivot = rt->pivot;
    label.anchoredPosition = rt->anchoredPosition;
    label.sizeDelta = rt->sizeDelta;
    auto& text = label.gameObject().AddComponent<Engine::Text>();
    text.text = caption;
    text.fontSize = 40;
    text.alignment = Engine::TextAnchor::MiddleLeft;
}

// The height a dialog needs at most: the tallest panel with its ribbon, grown by the landscape
// scale, inside the landscape insets. A window gets the largest dialogs that keep inside it.
constexpr Engine::Vector2 DialogDesign{1080, 1560};

// A dialog laid out for a portrait phone keeps inside any window.
void FitToScreen(Popup* popup) {
    Engine::Canvas* canvas = popup ? popup->popupCanvas : nullptr;
    auto* scaler = canvas ? canvas->gameObject().GetComponent<Engine::CanvasScaler>() : nullptr;
    if (!scaler) return;
    scaler->referenceResolution = DialogDesign;
    canvas->gameObject().AddComponent<FitCanvasToScreen>().scaler = scaler;
}

}  // namespace

void DressDialogs(GameSceneObjects& scene) {
    for (Popup* popup : std::initializer_list<Popup*>{scene.boost.complete, scene.boost.lost,
                                                      scene.boost.quit, scene.boost.alert})
        FitToScreen(popup);
    if (InGameShop* shop = scene.boost.shop; shop && shop->moreCoinsTemplate) {
        shop->moreCoinsTemplate =
            [make = shop->moreCoinsTemplate](Engine::Transform* parent) -> MoreCoinsPopup& {
            MoreCoinsPopup& popup = make(parent);
            FitToScreen(&popup);
            InkTexts(popup.transform(), false);
            return popup;
        };
    }
    if (CompletePopup* complete = scene.boost.complete) {
        Caption(complete->levelRewardNumber, "Level reward");
        Caption(complete->starsRewardNumber, "Stars");
        Caption(complete->coinsCollectedNumber, "Coins collected");
        Caption(complete->totalNumber, "Total");
    }
    if (LostPopup* lost = scene.boost.lost) Caption(lost->coinsNumber, "Coins collected");
    for (Engine::Component* popup : std::initializer_list<Engine::Component*>{
             scene.boost.complete, scene.boost.lost, scene.boost.quit, scene.boost.alert}) {
        if (popup) InkTexts(popup->transform(), false);
    }
}
