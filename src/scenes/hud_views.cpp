#include "scenes/hud_views.h"

#include <cmath>
#include <string>

#include "core/coins_ui.h"
#include "core/combo_bar.h"
#include "core/deck_visual.h"
#include "core/game_manager.h"
#include "core/scores_ui.h"
#include "core/swap_deck.h"
#include "persistence/save_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "shell/viewport_handler.h"

namespace {

template <typename T>
void Set(T& field, const T& value) {
    if (!(field == value)) field = value;
}

void SetText(Engine::Text* t, const std::string& value) {
    if (t && t->text != value) t->text = value;
}

}  // namespace

void PlaceOverWorldPoint(Engine::RectTransform& element, Engine::Vector3 world) {
    Engine::Camera* camera = Engine::Camera::main();
    Engine::Canvas* canvas = element.canvas();
    if (!camera || !canvas) return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const Engine::Vector2 point = canvas->rootCanvas().ScreenToCanvasPoint({screen.x, screen.y});
    Engine::Transform* parent = element.transform().parent();
    auto* parentRect = parent ? parent->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    const Engine::Vector2 centre = parentRect ? parentRect->GetWorldRect().center() : canvas->rootCanvas().size() * 0.5f;
    Set(element.anchoredPosition, point - centre);
}

void LevelLabelView::Update() { SetText(text, "Level " + std::to_string(GameManager::LevelID + 1)); }

void ScoreBarView::Update() {
    if (!scores) return;
    if (fill) Set(fill->fillAmount, scores->barValue());
    for (int i = 0; i < 3; ++i) {
        Engine::Image* mark = marks[i];
        if (!mark) continue;
        Set(mark->spriteName, scores->starsShown() > i ? litMarkSprite : markSprite);
        if (auto* rt = mark->gameObject().GetComponent<Engine::RectTransform>()) {
            const float at = scores->starMarks()[i];
            Set(rt->anchorMin, Engine::Vector2{at, 0.5f});
            Set(rt->anchorMax, Engine::Vector2{at, 0.5f});
        }
    }
}

void CoinsView::Update() {
    if (coins && !coins->coinsText().empty()) {
        SetText(text, coins->coinsText());
    } else if (SaveController* save = SaveController::Instance()) {
        SetText(text, CoinsUI::FormatCoins(save->playerData.Coins()));
    }
}

void ComboBarView::Update() {
    if (row && deck) PlaceOverWorldPoint(*row, deck->SwapCardPosition() + worldOffset);
    const size_t lit = combo ? static_cast<size_t>(combo->ShownArrows()) : 0;
    for (size_t i = 0; i < arrows.size(); ++i)
        if (arrows[i]) Set(arrows[i]->spriteName, i < lit ? litArrowSprite : arrowSprite);
}

void StockCounterView::Update() {
    if (!deck || !badge) return;
    const bool shown = deck->textShown() && !deck->counterText().empty();
    if (badge->gameObject().activeSelf() != shown) badge->gameObject().SetActive(shown);
    if (!shown) return;
    SetText(text, deck->counterText());
    // Over the stack, where the counter's anchor stands.
    if (deck->swapTextPosition) PlaceOverWorldPoint(*badge, deck->swapTextPosition->position());
}

void WorldSizedElements::Update() {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const Engine::Vector3 a = camera->WorldToScreenPoint({0, 0, 0});
    const Engine::Vector3 b = camera->WorldToScreenPoint({worldSize.x, worldSize.y, 0});
    for (Engine::RectTransform* rt : elements) {
        Engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
        if (!canvas) continue;
        const float k = 1.f / canvas->rootCanvas().scaleFactor();
        Set(rt->sizeDelta, Engine::Vector2{std::fabs(b.x - a.x) * k, std::fabs(b.y - a.y) * k});
    }
}

void BottomRowLayout::Awake() {
    ViewportHandler::OnOrientationChange.Subscribe(GetLifetime(), [this](ViewportHandler::OrientationEnum) { Apply(); });
    Apply();
}

void BottomRowLayout::Apply() {
    if (!viewport) return;
    const bool portrait = viewport->CurrentOrientation() == ViewportHandler::OrientationEnum::Portrait;
    const float lift = viewport->Height() * (portrait ? portraitLift : landscapeLift);
    for (Engine::Transform* t : rowParts)
        if (t && t->localPosition.y != lift) t->localPosition.y = lift;
}
