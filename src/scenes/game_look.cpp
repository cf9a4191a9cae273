/*
 * Builds the interface over a built Game scene and attaches the feedback views to it.
 * ApplyGameLook drives the rest: it makes the HUD canvas, lays out the stock and booster rows,
 * then fills a safe-area element with the top bar, the bottom row and the feedback. Results are
 * handed on between steps: the row layout is created first and gets the top bar's parts once they
 * exist, and the coin icon becomes the landing place of flying coins. Many scene parts are
 * optional and are tested before use.
 */
#include "scenes/game_look.h"

#include <string>

#include "core/card_object.h"
#include "core/deck_visual.h"
#include "core/game_board.h"
#include "core/level_loader.h"
#include "core/swap_deck.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_scaler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "progression/complete_popup.h"
#include "progression/game_popup.h"
#include "scenes/dialog_look.h"
#include "scenes/feedback_views.h"
#include "scenes/game_scene.h"
#include "scenes/hud_views.h"
#include "shell/orientation_controller.h"
#include "special/bomb_controller.h"
#include "special/boost.h"
#include "special/boosts_ui_controller.h"
#include "special/joker_controller.h"
#include "special/undo_controller.h"
#include "special/unfreeze_booster.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

constexpr int HudSortingOrder = 10;             // over the board's own interface
// 156 on each side, which leaves a bar 228 wide on a 540 wide parent. The 14 and 118 repeat the
// coin pill's offset and width in BuildTopBar and must change with them; the 24 is a gap of 8 and
// half of a 32 wide mark.
constexpr float ScoreBarInset = 14 + 118 + 24;  // the coin pill, a gap and half a star mark

// Where min and max are equal on an axis, the element's size there is its sizeDelta. Where they
// differ, it stretches with the parent and sizeDelta is added to the stretched size, so a negative
// value makes it narrower.
struct Anchor {
    Vector2 min, max, pivot;
};
constexpr Anchor TopLeft{{0, 1}, {0, 1}, {0, 1}};
constexpr Anchor TopRight{{1, 1}, {1, 1}, {1, 1}};
constexpr Anchor TopStretch{{0, 1}, {1, 1}, {0.5f, 1}};
constexpr Anchor BottomStretch{{0, 0}, {1, 0}, {0.5f, 0}};
constexpr Anchor Centre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
constexpr Anchor Fill{{0, 0}, {1, 1}, {0.5f, 0.5f}};

RectTransform& Element(Engine::Transform& parent, const char* name, Anchor a, Vector2 position,
                       Vector2 size) {
    auto& rt = GameObject::Create(name, &parent).AddComponent<RectTransform>();
    rt.anchorMin = a.min;
    rt.anchorMax = a.max;
    rt.pivot = a.pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

Engine::Image& Picture(RectTransform& rt, const std::string& sprite) {
    auto& img = rt.gameObject().AddComponent<Engine::Image>();
    img.spriteName = sprite;
    img.raycastTarget = false;
    return img;
}

// The inset comes off the left edge in x: the label shrinks by inset.x and moves right by half of
// it. An inset of 40 in the 118 wide coin pill gives a text 78 wide from 40 to 118, clear of the
// icon, which ends at 39. In y the inset is shared by top and bottom.
Engine::Text& Label(RectTransform& rt, float size, Vector2 inset = {}) {
    auto& holder = Element(rt.transform(), "label", Fill, {inset.x / 2, 0}, {-inset.x, -inset.y});
    auto& t = holder.gameObject().AddComponent<Engine::Text>();
    t.fontSize = size;
    t.bold = true;
    return t;
}

struct TopBarParts {
    RectTransform *level, *coins, *scoreBar, *coinIcon;
};

TopBarParts BuildTopBar(Engine::Transform& root, const GameHudModels& models) {
    Picture(Element(root, "TopBar", TopStretch, {0, 0}, {0, 124}), "TopBar");

    RectTransform& level = Element(root, "Level", TopLeft, {14, -16}, {104, 42});
    Picture(level, "Pill");
    level.gameObject().AddComponent<LevelLabelView>().text = &Label(level, 19);

    RectTransform& coins = Element(root, "Coins", TopRight, {-14, -16}, {118, 42});
    Picture(coins, "Pill");
    RectTransform& coinIcon =
        Element(coins.transform(), "icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {3, 0}, {36, 36});
    Picture(coinIcon, "Coin");
    auto& coinsView = coins.gameObject().AddComponent<CoinsView>();
    coinsView.coins = models.coins;
    coinsView.text = &Label(coins, 19, {40, 0});

    // Between the pills, its last star mark included, however narrow the screen.
    RectTransform& bar = Element(root, "ScoreBar", TopStretch, {0, -22}, {-2 * ScoreBarInset, 30});
    Picture(bar, "ScoreBarBack");
    auto& view = bar.gameObject().AddComponent<ScoreBarView>();
    view.bar = &bar;
    view.inset = ScoreBarInset;
    view.scores = models.scores;
    view.fill = &Picture(Element(bar.transform(), "fill", Fill, {0, 0}, {0, 0}), "ScoreBarFill");
    view.fill->type = Engine::Image::Type::Filled;
    view.fill->fillAmount = 0;
    // Fractions of the bar's width: on a 228 wide bar the marks are centred at 114, 171 and 228.
    // The last one sticks out by half its width, which ScoreBarInset leaves room for.
    const float marks[3] = {0.5f, 0.75f, 1.f};
    for (int i = 0; i < 3; ++i) {
        RectTransform& m = Element(bar.transform(), "star",
                                   {{marks[i], 0.5f}, {marks[i], 0.5f}, {0.5f, 0.5f}}, {0, 0}, {32, 32});
        view.marks[i] = &Picture(m, "StarMark");
    }
    return {&level, &coins, &bar, &coinIcon};
}

void BuildBottomRow(Engine::Transform& root, GameSceneObjects& scene, const GameHudModels& models) {
    Picture(Element(root, "BottomBar", BottomStretch, {0, 0}, {0, 120}), "BottomBar");

    RectTransform& counterRoot = Element(root, "StockCounter", Fill, {0, 0}, {0, 0});
    RectTransform& badge = Element(counterRoot.transform(), "badge", Centre, {0, 0}, {36, 36});
    Picture(badge, "Badge_Blue");
    auto& counter = counterRoot.gameObject().AddComponent<StockCounterView>();
    counter.deck = scene.deckVisual;
    counter.badge = &badge;
    counter.text = &Label(badge, 16);

    // Five arrows of 22 fill the row exactly, from 0 to 110; the loop below must keep the same
    // count and step.
    RectTransform& row = Element(root, "ComboBar", Centre, {0, 0}, {5 * 22.f, 22});
    auto& combo = row.gameObject().AddComponent<ComboBarView>();
    combo.combo = models.combo;
    combo.deck = scene.deck;
    combo.row = &row;
    for (int i = 0; i < 5; ++i) {
        RectTransform& arrow =
            Element(row.transform(), "arrow", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {i * 22.f, 0}, {22, 22});
        combo.arrows.push_back(&Picture(arrow, "ComboArrow"));
    }
}

// The stock row and the booster row, placed together by the table layout. The booster canvas
// scales with the screen's area, as the top bar does, so a turned screen keeps its buttons' size.
void PlaceRowAndBar(GameSceneObjects& scene, Engine::Canvas& hud) {
    BoostsUIController* bar = scene.boost.bar;
    if (bar && bar->bottomBarRect) {
        bar->bottomBarRect->anchorMin = bar->bottomBarRect->anchorMax = {0.5f, 0};
        bar->bottomBarRect->pivot = {0.5f, 0.5f};
        // There is room in the centred row for the unfreeze button too.
        if (scene.boost.unfreeze && scene.boost.unfreeze->boostButton)
            bar->buttons.push_back(
                scene.boost.unfreeze->boostButton->gameObject().GetComponent<RectTransform>());
    }
    if (scene.boost.boostersCanvas)
        if (auto* s = scene.boost.boostersCanvas->gameObject().GetComponent<Engine::CanvasScaler>())
            s->matchWidthOrHeight = 0.5f;
    // With no deck holder there is no row layout, and the lookups in ApplyGameLook then give null.
    if (!scene.deckHolder) return;
    auto& layout = scene.deckHolder->gameObject().AddComponent<BottomRowLayout>();
    layout.viewport = scene.viewport;
    layout.deck = scene.deck;
    layout.storage = scene.storage;
    layout.slot = scene.storageSlot;
    // The layout's two pills and score bar are not set here: the top bar is built later, and
    // ApplyGameLook fills them in then.
    layout.hud = &hud;
    layout.barCanvas = scene.boost.boostersCanvas;
    layout.bar = bar ? bar->bottomBarRect : nullptr;
    layout.barController = bar;
}

// The answers to the player's taps and plays: prices that read payable, the wrong card's
// shake, the combo burst, flying coins, the bomb's blast, the won popup's stars and confetti.
void BuildFeedback(RectTransform& safe, RectTransform& coinIcon, GameSceneObjects& scene) {
    GameObject& hud = safe.gameObject();
    auto& prices = hud.AddComponent<PriceTagView>();
    // The casts give the list one element type. A missing booster stays null through its cast and
    // is left out.
    for (Boost* b : {static_cast<Boost*>(scene.boost.undo), static_cast<Boost*>(scene.boost.joker),
                     static_cast<Boost*>(scene.boost.bomb)})
        if (b) prices.boosts.push_back(b);
    // The board has to be set before Start runs, because Start subscribes once and returns at once
    // without a board.
    if (scene.gameBoard) hud.AddComponent<WrongTapShake>().board = scene.gameBoard;

    RectTransform& burst = Element(safe.transform(), "ComboBurst", Centre, {0, 120}, {260, 110});
    Picture(burst, "Glow_Gold");
    Engine::Text& word = Label(burst, 44);
    word.text = "Combo!";
    word.color = Engine::Color::Hex(0xF2C14E);
    // Hidden until ComboPopupView wakes it for a combo. The view sits on the safe area's object,
    // not on the burst, because an inactive object gets no Update and could not show itself again.
    burst.gameObject().SetActive(false);
    auto& comboView = hud.AddComponent<ComboPopupView>();
    comboView.popup = scene.comboPopup;
    comboView.burst = &burst.transform();

    auto& flights = hud.AddComponent<CoinFlightView>();
    flights.coins = scene.coinsVFX;
    flights.counter = &coinIcon;
    flights.layer = &safe.transform();

    if (BombController* bomb = scene.boost.bomb; bomb && bomb->skeletonAnim) {
        GameObject& blast = GameObject::Create("Blast", &bomb->skeletonAnim->transform());
        auto& sprite = blast.AddComponent<Engine::SpriteRenderer>();
        sprite.spriteName = "Explosion";
        sprite.size = {4.5f, 4.5f};
        sprite.SetSortingLayerName("UIOverlay");
        // Placed on the explosion object itself, so showing that object runs OnEnable and replays
        // the burst. OnEnable does nothing while burst is null, which covers the time before the
        // next line sets it.
        auto& view = bomb->skeletonAnim->AddComponent<ExplosionView>();
        view.burst = &sprite;
        view.seconds = bomb->animDuration;
    }

    // The slot's outline goes with the booster row while a level-end popup is up.
    for (Engine::Transform* t = scene.storageCanvasObject ? &scene.storageCanvasObject->transform() : nullptr;
         t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Engine::Canvas>(); canvas && scene.boost.gamePopup) {
            // Only the nearest canvas is added, counting one on the storage object itself. With no
            // game popup the walk climbs to the root and adds nothing.
            scene.boost.gamePopup->uiCanvases.push_back(canvas);
            break;
        }

    if (scene.boost.lost) {
        auto& pile = hud.AddComponent<SwapPileUnderLostPopup>();
        pile.popup = scene.boost.lost;
        pile.deck = scene.deck;
    }

    if (CompletePopup* complete = scene.boost.complete) {
        auto& party = complete->gameObject().AddComponent<WinCelebration>();
        party.popup = complete;
        // Without this element the party's confetti stays null and Celebrate ends after the stars.
        // The rain is its child because Celebrate takes the height of the fall from the parent's
        // rect.
        if (complete->confetti) {
            RectTransform& rain =
                Element(complete->confetti->transform(), "ConfettiRain", Fill, {0, 0}, {0, 0});
            Picture(rain, "Confetti");
            party.confetti = &rain;
        }
    }
}

}  // namespace

void ApplyGameLook(GameSceneObjects& scene, const GameHudModels& models) {
    GameObject& canvasObj = GameObject::Create("HUD");
    auto& canvas = canvasObj.AddComponent<Engine::Canvas>();
    canvas.sortingOrder = HudSortingOrder;
    auto& scaler = canvasObj.AddComponent<Engine::CanvasScaler>();
    scaler.referenceResolution = {540, 960};
    // Width and height weigh the same, so the scale is the square root of the two ratios
    // multiplied: 1080 x 1920 gives sqrt(2 x 2) = 2, and turned to 1920 x 1080 it gives sqrt(3.56
    // x 1.125), again 2.
    scaler.matchWidthOrHeight = 0.5f;

    // Must come before the lookups of BottomRowLayout below, since this call is what adds it to
    // the deck holder.
    PlaceRowAndBar(scene, canvas);
    // The storage slot's outline and button are as large as a card.
    if (scene.storageCanvasObject) {
        auto& sized = scene.storageCanvasObject->AddComponent<WorldSizedElements>();
        sized.worldSize = CardWorldSize;
        if (scene.storageBackground)
            sized.elements.push_back(scene.storageBackground->gameObject().GetComponent<RectTransform>());
        if (scene.storageButton) sized.elements.push_back(scene.storageButton->GetComponent<RectTransform>());
    }

    DressDialogs(scene);
    // The joker's rays stand still: spinning forever, they would keep a waiting board from ever
    // resting (and the screen from sleeping).
    if (scene.boost.joker) scene.boost.joker->raysImage = nullptr;

    // Parent of the whole HUD, so what the orientation controller does to this one element carries
    // over to the bars and counters. Without a controller it simply fills the canvas.
    RectTransform& safe = Element(canvasObj.transform(), "SafeArea", Fill, {0, 0}, {0, 0});
    if (scene.orientation) scene.orientation->uiParents.push_back(&safe);
    const TopBarParts top = BuildTopBar(safe.transform(), models);
    if (auto* row =
            scene.deckHolder ? scene.deckHolder->gameObject().GetComponent<BottomRowLayout>() : nullptr) {
        row->levelPill = top.level;
        row->coinPill = top.coins;
        row->scoreBar = top.scoreBar;
    }
    BuildBottomRow(safe.transform(), scene, models);
    BuildFeedback(safe, *top.coinIcon, scene);

    if (scene.gameBoard) {
        auto& band = scene.gameBoard->gameObject().AddComponent<BoardBandLayout>();
        band.viewport = scene.viewport;
        band.board = scene.gameBoard;
        band.row =
            scene.deckHolder ? scene.deckHolder->gameObject().GetComponent<BottomRowLayout>() : nullptr;
        // The lambda keeps a reference to the band component, which lives on the board's object,
        // so the loader must not call it after the board is gone.
        if (scene.levelLoader)
            scene.levelLoader->cameraUnits = [&band](const LevelDefinition& level) {
                return band.CameraUnits(level);
            };
    }
}
