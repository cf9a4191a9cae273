/*
 * Each frame the small views copy what the score, coin, combo and stock components hold onto texts
 * and images, comparing before they write. The rest lays out the table: BottomRowLayout measures
 * the stock row, asks TableLayout for a plan in screen pixels and turns it into world and canvas
 * positions. BoardBandLayout measures a level's cards, chooses the camera units and centres the
 * board, taking the row and screen measurements from its BottomRowLayout so that both follow the
 * same plan. CameraUnits has to run for a level with cards before Update moves the board.
 */
#include "scenes/hud_views.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/card.h"
#include "core/card_object.h"
#include "core/coins_ui.h"
#include "core/combo_bar.h"
#include "core/deck_visual.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/level_definition.h"
#include "core/level_order.h"
#include "core/scores_ui.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "persistence/save_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_scaler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "platform/engine/text.h"
#include "platform/engine/tween.h"
#include "shell/viewport_handler.h"
#include "special/boosts_ui_controller.h"

namespace {

// Exact comparison, with no tolerance: the smallest float difference is written, an equal value is
// not.
template <typename T>
void Set(T& field, const T& value) {
    if (!(field == value)) field = value;
}

void SetText(Engine::Text* t, const std::string& value) {
    if (t && t->text != value) t->text = value;
}

float ScaleOf(Engine::Canvas* canvas) {
    return canvas ? canvas->rootCanvas().scaleFactor() : 1.f;
}

}  // namespace

// Goes from world to screen pixels to canvas units, then subtracts the parent's centre because
// anchoredPosition counts from the anchor. A canvas point of (300, 500) under a parent centred at
// (540, 960) gives (-240, -460). Without a main camera or a canvas the element stays where it is.
void PlaceOverWorldPoint(Engine::RectTransform& element, Engine::Vector3 world) {
    Engine::Camera* camera = Engine::Camera::main();
    Engine::Canvas* canvas = element.canvas();
    if (!camera || !canvas) return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const Engine::Vector2 point = canvas->rootCanvas().ScreenToCanvasPoint({screen.x, screen.y});
    Engine::Transform* parent = element.transform().parent();
    auto* parentRect = parent ? parent->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    const Engine::Vector2 centre =
        parentRect ? parentRect->GetWorldRect().center() : canvas->rootCanvas().size() * 0.5f;
    Set(element.anchoredPosition, point - centre);
}

void LevelLabelView::Update() {
    SetText(text, "Level " + std::to_string(GameManager::LevelID + 1));
}

void ScoreBarView::Update() {
    // Differing x anchors mean the bar is stretched, as PlaceTopBar sets it in portrait. In
    // landscape both anchors are 1 and PlaceTopBar sets the width itself, so this block must leave
    // it alone.
    if (bar && bar->anchorMin.x != bar->anchorMax.x) {
        auto* parent = bar->transform().parent();
        auto* parentRect = parent ? parent->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
        if (parentRect) {
            const float across = parentRect->GetWorldRect().width;
            // On stretched anchors sizeDelta is added to the parent's width, hence the
            // subtraction. With maxWidth 232 and inset 0, a parent 1000 wide gives -768, and one
            // 200 wide gives 0, the full width.
            Set(bar->sizeDelta.x, std::min(maxWidth, across - 2 * inset) - across);
        }
    }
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
    // The counter's own text wins once it has one; until then the wallet in the player record is
    // shown. With neither, the label keeps its text.
    if (coins && !coins->coinsText().empty()) {
        SetText(text, coins->coinsText());
    } else if (SaveController* save = SaveController::Instance()) {
        SetText(text, CoinsUI::FormatCoins(save->playerData.Coins()));
    }
}

void ComboBarView::Update() {
    if (row && deck) {
        // Over the pile by a world distance, but never down onto the cards where they are small.
        Engine::Vector3 offset = worldOffset;
        Engine::Camera* camera = Engine::Camera::main();
        Engine::Canvas* canvas = row->canvas();
        if (camera && canvas) {
            const float p = camera->WorldToScreenPoint({0, 1, 0}).y - camera->WorldToScreenPoint({0, 0, 0}).y;
            // Pixels from the card's top edge up to the row's centre. A row 40 high with gap 10 at
            // scale 2 needs 60, which at 100 pixels per world unit is 0.6 units above the card's
            // half height; worldOffset.y wins when it is larger.
            const float clear = (row->sizeDelta.y / 2 + gap) * canvas->rootCanvas().scaleFactor();
            if (p > 0) offset.y = std::max(offset.y, CardWorldSize.y / 2 + clear / p);
        }
        PlaceOverWorldPoint(*row, deck->SwapCardPosition() + offset);
    }
    const size_t lit = combo ? static_cast<size_t>(combo->ShownArrows()) : 0;
    // A growing chain punches its newest arrow.
    if (lit > _lit && lit <= arrows.size() && arrows[lit - 1]) {
        Engine::Transform& t = arrows[lit - 1]->transform();
        // A punch still running is stopped and the scale reset first, or the new one would start
        // from a half-swollen arrow.
        Engine::Tween::KillTarget(&t);
        t.localScale = {1, 1, 1};
        Engine::Tween::PunchScale(t, {punch, punch, 0}, 0.5f, 5, 1).SetLink(GetLifetime());
    }
    // Stored after a drop too, so a chain that falls from 3 to 0 punches again when it regrows to
    // 1.
    _lit = lit;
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
        // Undoes the canvas scaling: a world width that covers 150 pixels at scale 1.5 becomes 100
        // canvas units.
        const float k = 1.f / canvas->rootCanvas().scaleFactor();
        Set(rt->sizeDelta, Engine::Vector2{std::fabs(b.x - a.x) * k, std::fabs(b.y - a.y) * k});
    }
}

void FitCanvasToScreen::Update() {
    if (!scaler) return;
    const float w = static_cast<float>(Engine::Screen::width()),
                h = static_cast<float>(Engine::Screen::height());
    const Engine::Vector2 ref = scaler->referenceResolution;
    if (w <= 0 || h <= 0 || ref.x <= 0 || ref.y <= 0) return;
    // 0 matches the width and 1 the height, whichever ratio is smaller. A 1080 by 1920 reference
    // on a 1920 by 1080 screen has ratios 1.78 and 0.56, so the height decides.
    Set(scaler->matchWidthOrHeight, w / ref.x <= h / ref.y ? 0.f : 1.f);
}

namespace {

// Screen pixels of a world point, origin at the screen's bottom-left.
Engine::Vector2 ToPixels(const ViewportHandler& v, Engine::Vector3 world, float p) {
    return {(world.x - v.BottomLeft().x) * p, (world.y - v.BottomLeft().y) * p};
}

float PixelsPerUnitNow(const ViewportHandler& v) {
    return v.Height() > 0 ? static_cast<float>(Engine::Screen::height()) / v.Height() : 0;
}

}  // namespace

void BottomRowLayout::Awake() {
    // Read before the first Apply moves the slot. Apply adds its shift to this fixed base, so
    // repeated calls do not pile one shift on another.
    if (slot) _slotBaseX = slot->localPosition.x;
    ViewportHandler::OnOrientationChange.Subscribe(GetLifetime(),
                                                   [this](ViewportHandler::OrientationEnum) { Apply(); });
    Apply();
}

void BottomRowLayout::Update() {
    Apply();
}

float BottomRowLayout::StockBaseX() const {
    return storage && storage->IsUnlocked() && deck ? deck->newDeckPos : 0.f;
}

TableLayout::Screen BottomRowLayout::ScreenNow() const {
    TableLayout::Screen s;
    s.width = static_cast<float>(Engine::Screen::width());
    s.height = static_cast<float>(Engine::Screen::height());
    s.hudScale = ScaleOf(hud);
    s.barScale = ScaleOf(barCanvas);
    s.landscape = viewport && viewport->CurrentOrientation() == ViewportHandler::OrientationEnum::Landscape;
    return s;
}

// Measured from base positions, not from where the last Apply put the stock and the slot, so the
// layout does not feed on its own result.
TableLayout::Table BottomRowLayout::Row() const {
    TableLayout::Table t;
    if (!deck) return t;
    const float stock = StockBaseX();
    float right = stock + (deck->SwapCardPosition() - deck->transform().position()).x;
    if (slot && storage && storage->IsUnlocked()) right = std::max(right, _slotBaseX);
    t.rowLeft = std::min(stock, right) - CardWorldSize.x / 2;
    t.rowRight = right + CardWorldSize.x / 2;
    return t;
}

void BottomRowLayout::Apply() {
    if (!viewport || !deck) return;
    const float p = PixelsPerUnitNow(*viewport);
    if (p <= 0) return;
    const TableLayout::Screen screen = ScreenNow();
    const TableLayout::Table row = Row();
    const TableLayout::Plan plan = TableLayout::Place(screen, row, p);
    // The holder stands at the viewport's swap position (the deck puts it there); the row's parts
    // move within it.
    const Engine::Vector2 holder = ToPixels(*viewport, viewport->SwapPos(), p);
    // The planned centre in world units from the holder, less the row's own centre. With the plan
    // at 540, the holder at 440 and 100 pixels per unit the target is 1; a row from -1 to 2 is
    // centred at 0.5, so its parts shift by 0.5.
    const float shift = (plan.rowCentre.x - holder.x) / p - (row.rowLeft + row.rowRight) / 2;
    const float lift = (plan.rowCentre.y - holder.y) / p;
    bool moved = false;
    // Notes whether the stock or the slot really moved, which decides if the followers at the end
    // of Apply are updated.
    auto place = [&](Engine::Transform* t, float x) {
        if (!t || (t->localPosition.x == x && t->localPosition.y == lift)) return;
        t->localPosition.x = x;
        t->localPosition.y = lift;
        moved = true;
    };
    place(&deck->transform(), StockBaseX() + shift);
    place(slot, _slotBaseX + shift);
    if (bar) {
        // Pixels from the screen's bottom centre, turned into canvas units: a centre at 1500 on a
        // 1920 wide screen with scale 2 gives x 270.
        const Engine::Vector2 at{(plan.barCentre.x - screen.width / 2) / screen.barScale,
                                 plan.barCentre.y / screen.barScale};
        Set(bar->anchoredPosition, at);
        if (barController) barController->portraitPosition = barController->landscapePosition = at;
    }
    PlaceTopBar(screen, plan);
    if (!moved) return;
    // A move outside an orientation change: the pile, the counter and the slot's button follow.
    if (deck->swapCard && !deck->IsFlying())
        deck->swapCard->transform().SetPosition(deck->SwapCardPosition());
    if (deck->deckVisual) deck->deckVisual->UpdateTextPosition();
    if (storage) storage->OnOrientationChange(viewport->CurrentOrientation());
}

void BottomRowLayout::PlaceTopBar(const TableLayout::Screen& screen, const TableLayout::Plan& plan) {
    using Engine::Vector2;
    const float k = screen.hudScale > 0 ? 1 / screen.hudScale : 1;
    auto place = [](Engine::RectTransform* rt, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 at) {
        if (!rt) return;
        Set(rt->anchorMin, anchorMin);
        Set(rt->anchorMax, anchorMax);
        Set(rt->pivot, pivot);
        Set(rt->anchoredPosition, at);
    };
    const float top = -TableLayout::PillsTop;
    if (!screen.landscape) {
        place(levelPill, {0, 1}, {0, 1}, {0, 1}, {TableLayout::Margin, top});
        place(coinPill, {1, 1}, {1, 1}, {1, 1}, {-TableLayout::Margin, top});
        place(scoreBar, {0, 1}, {1, 1}, {0.5f, 1}, {0, -22});
        return;
    }
    // The column's head: the two pills side by side, the score bar under them across the column.
    const float left = (plan.columnLeft - screen.width) * k, right = (plan.columnRight - screen.width) * k;
    place(levelPill, {1, 1}, {1, 1}, {0, 1}, {left, top});
    place(coinPill, {1, 1}, {1, 1}, {1, 1}, {right, top});
    place(scoreBar, {1, 1}, {1, 1}, {0.5f, 1},
          {(left + right) / 2, top - TableLayout::PillHeight - TableLayout::ColumnBarGap});
    // Both anchors sit on the right edge here, so sizeDelta is the width itself.
    if (scoreBar) Set(scoreBar->sizeDelta.x, right - left);
}

void BoardBandLayout::Awake() {
    // An orientation change refits from the level's own units.
    ViewportHandler::OnOrientationChange.Subscribe(GetLifetime(), [this](ViewportHandler::OrientationEnum) {
        // Refit's own unit change can raise this same event, so _fitting stops it from calling
        // itself. Before a level is measured there is nothing to fit.
        if (_measured && !_fitting) Refit();
    });
    // A restored level is fitted as its deal was: it looks as it did when it was left.
    if (board)
        board->OnSaveLoaded.Subscribe(GetLifetime(), [this] {
            const auto& levels = LevelOrder::LevelsArray();
            const int id = GameManager::LevelID;
            if (id < 0 || id >= static_cast<int>(levels.size())) return;
            // Called to measure the level; the returned units are dropped because Refit works them
            // out again and applies them.
            CameraUnits(levels[static_cast<std::size_t>(id)]);
            Refit();
            // The restore lays the pile at the old fit, once the level driver is done with it.
            StartCoroutine(PlacePileLater());
        });
}

Engine::Routine BoardBandLayout::PlacePileLater() {
    co_await Engine::NextFrame{};
    SwapDeck* deck = row ? row->deck : nullptr;
    if (deck && deck->swapCard && !deck->IsFlying())
        deck->swapCard->transform().SetPosition(deck->SwapCardPosition());
}

void BoardBandLayout::Refit() {
    if (!viewport) return;
    const float units = FitUnits();
    if (std::fabs(units - viewport->UnitsSize()) <= 1e-4f) return;
    _fitting = true;
    viewport->SetUnitsSize(units);
    _fitting = false;
}

void BoardBandLayout::Update() {
    if (_measured) Apply();
}

// Bounds the level's cards, each reaching half a card around its position. The first card seeds
// the bounds, so a layout lying wholly to one side of zero is not stretched to it. Cards at x -2
// and 3 give a centre of 0.5 and a width of 5 plus one card. A level without cards returns its own
// units and clears _measured, which stops Update from moving the board.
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

float BoardBandLayout::FitUnits() const {
    if (!viewport || !row || viewport->UnitsSize() <= 0 || viewport->Height() <= 0 || _levelUnits <= 0 ||
        _size.x <= 0 || _size.y <= 0)
        return _levelUnits;
    TableLayout::Screen screen = row->ScreenNow();
    if (screen.height <= 0) return _levelUnits;
    TableLayout::Table table = row->Row();
    table.board = _size;
    float cap = std::numeric_limits<float>::max();
    if (!screen.landscape) {
        // Portrait boards grow from the level's own fit, up to the zoom limit.
        const float levelHeight = viewport->Height() * _levelUnits / viewport->UnitsSize();
        cap = maxZoom * screen.height / levelHeight;
    }
    const float p = TableLayout::PixelsPerUnit(screen, table, cap);
    return viewport->UnitsForHeight(screen.height / p);
}

bool BoardBandLayout::Apply() {
    if (!board || !viewport || !row) return false;
    const float p = PixelsPerUnitNow(*viewport);
    if (p <= 0) return false;
    TableLayout::Table table = row->Row();
    table.board = _size;
    const TableLayout::Plan plan = TableLayout::Place(row->ScreenNow(), table, p);
    const Engine::Vector3 pos = board->transform().position();
    // Turns the planned pixel centre into a world point and takes off the layout's centre, which
    // lies that far from the board's origin. With the left edge at -5, a planned centre of 540,
    // 108 pixels per unit and _centre.x 0.5, the board goes to x -0.5.
    const Engine::Vector3 wanted{viewport->BottomLeft().x + plan.boardCentre.x / p - _centre.x,
                                 viewport->BottomLeft().y + plan.boardCentre.y / p - _centre.y, pos.z};
    if (!(pos == wanted)) board->transform().SetPosition(wanted);
    return true;
}
