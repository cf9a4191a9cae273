#include "scenes/hud_views.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/card_object.h"
#include "core/level_definition.h"
#include "core/coins_ui.h"
#include "core/combo_bar.h"
#include "core/deck_visual.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/scores_ui.h"
#include "core/swap_deck.h"
#include "persistence/save_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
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

void BoardBandLayout::Awake() {
    // An orientation change refits from the level's own units.
    ViewportHandler::OnOrientationChange.Subscribe(GetLifetime(), [this](ViewportHandler::OrientationEnum) {
        if (!_measured || _fitting || !viewport) return;
        const float units = FitUnits();
        if (std::fabs(units - viewport->UnitsSize()) <= 1e-4f) return;
        _fitting = true;
        viewport->SetUnitsSize(units);
        _fitting = false;
    });
}

void BoardBandLayout::Update() {
    if (_measured) Apply();
}

float BoardBandLayout::CameraUnits(const LevelDefinition& level) {
    _levelUnits = level.cameraUnitsSize;
    bool any = false;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const CardData& d : level.cards) {
        const float l = d.position.x - CardWorldSize.x / 2, r = d.position.x + CardWorldSize.x / 2;
        const float b = d.position.y - CardWorldSize.y / 2, t = d.position.y + CardWorldSize.y / 2;
        x0 = any ? std::min(x0, l) : l;
        x1 = any ? std::max(x1, r) : r;
        y0 = any ? std::min(y0, b) : b;
        y1 = any ? std::max(y1, t) : t;
        any = true;
    }
    _measured = any;
    if (!any) return _levelUnits;
    _centre = {(x0 + x1) / 2, (y0 + y1) / 2};
    _size = {x1 - x0, y1 - y0};
    return FitUnits();
}

float BoardBandLayout::WorldPerCanvasUnit() const {
    if (!viewport || !hud || Engine::Screen::height() <= 0) return 0;
    return hud->rootCanvas().scaleFactor() * viewport->Height() / static_cast<float>(Engine::Screen::height());
}

float BoardBandLayout::FitUnits() const {
    const bool portrait = viewport && viewport->CurrentOrientation() == ViewportHandler::OrientationEnum::Portrait;
    const float perUnit = WorldPerCanvasUnit();
    if (!portrait || perUnit <= 0 || viewport->UnitsSize() <= 0 || _levelUnits <= 0 || _size.x <= 0 ||
        _size.y <= 0)
        return _levelUnits;
    // Everything is measured as a share of the current view: the bars keep their pixels and the
    // stock its place on screen whatever the units; the board and the stock's card grow by k.
    const float h = viewport->Height();
    const float levelH = h * _levelUnits / viewport->UnitsSize();  // view height at the level's units
    // Read from the viewport, not the stock's object: during an orientation change the stock may
    // not have moved yet.
    const float stockShare = (viewport->SwapPos().y - viewport->BottomCenter().y) / h + (row ? row->portraitLift : 0);
    const float room = 1 - stockShare - (topBarHeight + stockRowMargin) * perUnit / h;  // board + half a card
    const float byHeight = fill * room * levelH / (_size.y + fill * CardWorldSize.y / 2);
    const float byWidth = fill * viewport->Width() * _levelUnits / viewport->UnitsSize() / _size.x;
    const float k = std::clamp(std::min(byHeight, byWidth), 0.5f, maxZoom);
    return _levelUnits / k;
}
bool BoardBandLayout::Apply() {
    const float worldPerUnit = WorldPerCanvasUnit();
    if (!board || !deck || worldPerUnit <= 0) return false;
    const float top = viewport->TopCenter().y - topBarHeight * worldPerUnit;
    const float bottom = deck->transform().position().y + CardWorldSize.y / 2 + stockRowMargin * worldPerUnit;
    if (top <= bottom) return false;
    Engine::Vector3 pos = board->transform().position();
    const Engine::Vector3 wanted{viewport->MiddleCenter().x - _centre.x, (top + bottom) / 2 - _centre.y, pos.z};
    if (!(pos == wanted)) board->transform().SetPosition(wanted);
    return true;
}
