/*
 * Builds the booster bar with its four boosters, the unfreeze veil and the goal counter, and wires
 * them to the board, stock, slot, scores and hints. BuildBoosters first creates the canvas and
 * adds all components to one root, then MakeBooster fills each booster's view fields, and only
 * then are the boosters linked to the game objects and to each other. The undo component is the
 * shared hub: the joker, the bomb, the spider controller, the manager, the deck and the storage
 * card all receive a pointer to it. The scene's board, deck, manager and hint manager must already
 * exist, since they are dereferenced without a check.
 */
#include "scenes/boosters_builder.h"

#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/hint_manager.h"
#include "core/scores_controller.h"
#include "core/sprite_layers.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/tap_target.h"
#include "platform/engine/text.h"
#include "progression/popup_ui.h"
#include "progression/rays_spinner.h"
#include "scenes/game_scene.h"
#include "scenes/scene_roots.h"
#include "special/bomb_controller.h"
#include "special/boosts_ui_controller.h"
#include "special/ice_look.h"
#include "special/joker_controller.h"
#include "special/level_goal_controller.h"
#include "special/level_goal_ui.h"
#include "special/spider_controller.h"
#include "special/undo_controller.h"
#include "special/unfreeze_booster.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using PopupUI::MakeButton;
using PopupUI::MakeImage;
using PopupUI::MakeNode;
using PopupUI::MakeText;

// Designer values.
constexpr std::int32_t UndoPrice = 30;
constexpr std::int32_t JokerPrice = 60;
constexpr std::int32_t BombPrice = 40;
constexpr std::int32_t UnfreezePrice = 50;
constexpr float VeilSize = 80;  // world units: wider than any screen's board
constexpr float BombAnimDuration = 0.5f;
constexpr Vector3 JokerSpawnOffset{-2, -3, 0};  // below the stock, where the bar's joker sits
// Below the notice box (40), the dialogs (50) and the alert (70), so whatever opens there covers
// the bar.
constexpr int BoostersOrder = 10;
const Vector2 ButtonSize{120, 120};
// Above the row's first button, clear of the stock beside the bar; a look that has room puts
// it into the row.
const Vector2 UnfreezeAboveRow{-130, 160};
// The bar sits in the lower left corner, clear of the stock, the swap pile and the slot.
const Vector2 BarPortrait{210, 85};
// Same spot as in portrait. With centred pivots the 400 by 140 bar covers x 10 to 410 and y 15 to
// 155 from the corner.
const Vector2 BarLandscape{210, 85};

// One booster button with its icon, lock, price tag and count badge.
struct BoosterParts {
    Engine::Button* button;
    Engine::RectTransform* rect;
};

// Creates the button at the bar's centre and stores its child objects in the boost's own fields.
// Price and count texts start empty. The button and its rect are returned because the caller still
// adds extras to the button and positions it.
BoosterParts MakeBooster(Boost& boost, Engine::Transform& bar, const std::string& name,
                         const std::string& icon) {
    Engine::Button& button = MakeButton(name, bar, "", {0, 0}, ButtonSize, "BoostButton");
    Engine::Transform& t = button.transform();
    boost.boostButton = &button;
    boost.iconImage = &MakeImage("Icon", t, icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}).gameObject();
    boost.lockImage = &MakeImage("Lock", t, "BoostLock", {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}).gameObject();
    boost.lockImage->SetActive(false);  // shown only while a tutorial holds the booster
    // Centred 10 below the button's lower edge and 44 high, the tag runs from 12 above that edge
    // to 32 below it.
    Engine::Image& priceBox = MakeImage("PriceBox", t, "PriceTag", {0.5f, 0}, {0.5f, 0}, {120, 44}, {0, -10});
    boost.priceBox = &priceBox.gameObject();
    boost.priceText = &MakeText("PriceText", priceBox.transform(), "", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 30);
    // The badge's centre is 8 inside the upper right corner, so with a half size of 28 it sticks
    // out 20 past both edges.
    Engine::Image& storageBox = MakeImage("StorageBox", t, "CountBadge", {1, 1}, {1, 1}, {56, 56}, {-8, -8});
    boost.storageBox = &storageBox.gameObject();
    boost.storageText =
        &MakeText("StorageText", storageBox.transform(), "", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 30);
    return {&button, button.gameObject().GetComponent<Engine::RectTransform>()};
}

// The unfreeze booster's veil: a world sprite over the board cards that catches every tap
// except those on the frozen cards it lifts above itself.
void BuildUnfreeze(GameSceneObjects& s, UnfreezeBooster& booster) {
    GameObject& veil = GameObject::Create("UnfreezeUnderlay", &s.gameBoard->transform());
    auto& sprite = veil.AddComponent<Engine::SpriteRenderer>();
    sprite.spriteName = "Veil";
    sprite.size = {VeilSize, VeilSize};
    // The layer decides what the veil covers: cards sorted below it are blocked, and a frozen card
    // has to be raised above it to stay tappable.
    sprite.sortingLayerID = SpriteLayers::SwapCardAnim;
    auto& tap = veil.AddComponent<Engine::TapTarget>();
    tap.size = {VeilSize, VeilSize};
    // Taps are ordered by the veil's own sprite, so it blocks the same cards that it is drawn
    // over.
    tap.sortingRenderer = &sprite;
    booster.underlay = &veil;
    veil.SetActive(false);
    booster.cardPool = s.cardPool;
    booster.deck = s.deck;
    booster.iceLook = s.gameBoard->gameObject().GetComponent<IceLook>();
    // Assigns the whole list, so any booster registered there earlier would be dropped.
    s.gameManager->clickableBoosters = {&booster};
}

// The goal counter under the top bar, on the boosters' canvas; hidden on a level without a goal.
void BuildGoalCounter(GameSceneObjects& s, Engine::Canvas& canvas) {
    // The controller sits on the board object. Without it no counter is built at all, which
    // differs from the counter that is built but hidden.
    auto* goals = s.gameBoard->gameObject().GetComponent<LevelGoalController>();
    if (!goals) return;
    Engine::Image& panel = MakeImage("GoalCounter", canvas.transform(), "GoalPanel", {0.5f, 1}, {0.5f, 1},
                                     {230, 110}, {0, -210});
    // The panel and its icon only display, so a tap on them should reach whatever lies beneath.
    panel.raycastTarget = false;
    auto& ui = panel.gameObject().AddComponent<LevelGoalUI>();
    ui.panel = &panel.gameObject();
    Engine::Image& icon =
        MakeImage("GoalIcon", panel.transform(), "GoalGift", {0, 0.5f}, {0, 0.5f}, {90, 90}, {60, 0});
    icon.raycastTarget = false;
    ui.giftImage = &icon;
    ui.numberText =
        &MakeText("GoalNumber", panel.transform(), "x0", {1, 0.5f}, {1, 0.5f}, {120, 80}, {-70, 0}, 52);
    // LevelGoalUI lives on the panel it hides, so it is inactive along with it. The controller
    // reaches it through goalUI, which is set next.
    panel.gameObject().SetActive(false);
    goals->goalUI = &ui;
}

}  // namespace

void BuildBoosters(GameSceneObjects& s, SceneRoots& roots) {
    BoostSceneObjects& o = s.boost;
    GameObject& canvasObj = PopupUI::MakeCanvas("BoostersCanvas", nullptr, BoostersOrder);
    // Kept inactive while it moves under the root and gets its sorting flag, so the canvas never
    // runs half configured. The flag lets it keep its own order of 10 beneath a parent.
    canvasObj.SetActive(false);
    GameObject& wake = roots.Root("Boosters");
    canvasObj.transform().SetParent(&wake.transform());
    o.boostersCanvas = canvasObj.GetComponent<Engine::Canvas>();
    o.boostersCanvas->overrideSorting = true;
    canvasObj.SetActive(true);
    GameObject& bar = MakeNode("BoosterBar", canvasObj.transform(), {0, 0}, {0, 0}, {400, 140}, BarPortrait);

    // All components are added before any wiring, because the joker, the bomb and others are
    // handed the undo pointer further down.
    o.undo = &wake.AddComponent<UndoController>();
    o.joker = &wake.AddComponent<JokerController>();
    o.bomb = &wake.AddComponent<BombController>();
    o.unfreeze = &wake.AddComponent<UnfreezeBooster>();
    o.bar = &wake.AddComponent<BoostsUIController>();

    const BoosterParts undo = MakeBooster(*o.undo, bar.transform(), "UndoButton", "UndoIcon");
    // Reads iconImage, which MakeBooster has just filled, so this must stay after that call.
    o.undo->undoIcon = o.undo->iconImage->GetComponent<Engine::Image>();
    o.undo->undoBackground = undo.button->gameObject().GetComponent<Engine::Image>();
    // Stretched over the button with 40 extra: 160 by 160 around a 120 button, 20 beyond each
    // edge. It takes no taps, or the tappable area would grow with it.
    Engine::Image& glow = MakeImage("Glow", undo.button->transform(), "UndoGlow", {0, 0}, {1, 1}, {40, 40});
    glow.raycastTarget = false;
    o.undo->glow = &glow;
    o.undo->hintManager = s.hintManager;
    // The hint manager and the board keep pointers to events that are members of the undo
    // component, so that component has to live as long as they use them.
    s.hintManager->undoPressed = &o.undo->OnUndoPressed;
    s.gameBoard->undoCompleted = &o.undo->OnUndoCompleted;
    const BoosterParts joker = MakeBooster(*o.joker, bar.transform(), "JokerButton", "JokerIcon");
    Engine::Image& rays =
        MakeImage("Rays", joker.button->transform(), "JokerRays", {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150});
    o.joker->raysImage = &rays.gameObject().AddComponent<RaysSpinner>();
    o.joker->buttonParticles = &MakeNode("Particles", joker.button->transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
    const BoosterParts bomb = MakeBooster(*o.bomb, bar.transform(), "BombButton", "BombIcon");
    o.bar->bottomBarRect = bar.GetComponent<Engine::RectTransform>();
    const BoosterParts unfreeze = MakeBooster(*o.unfreeze, bar.transform(), "UnfreezeButton", "UnfreezeIcon");
    // The bar lays out just these three. Unfreeze is left out and placed by hand, so a layout
    // change in the bar does not move it.
    o.bar->buttons = {undo.rect, joker.rect, bomb.rect};
    // An x of -130 is one 120 button plus a gap of 10 left of the centre. At y 160 its lower edge
    // is at 100, 40 above the row's top edge at 60.
    unfreeze.rect->anchoredPosition = UnfreezeAboveRow;
    o.bar->buttonWidth = ButtonSize.x;
    o.bar->layoutGroupValues = {10, 10};
    o.bar->portraitPosition = BarPortrait;
    o.bar->landscapePosition = BarLandscape;

    // Holding a base pointer lets one loop serve four different booster classes. A booster missing
    // from this table would get no item type, price or game manager.
    struct Wiring {
        Boost* boost;
        ItemType type;
        std::int32_t price;
    };
    for (const Wiring& w :
         {Wiring{o.undo, ItemType::Undo, UndoPrice}, Wiring{o.joker, ItemType::Joker, JokerPrice},
          Wiring{o.bomb, ItemType::Bomb, BombPrice}, Wiring{o.unfreeze, ItemType::Unfreeze, UnfreezePrice}}) {
        w.boost->boostItemType = w.type;
        w.boost->price = w.price;
        w.boost->gameManager = s.gameManager;
    }
    o.undo->cardPool = s.cardPool;
    o.undo->deck = s.deck;
    o.undo->storageCard = s.storage;
    // May be null; the scores link at the end of the function is skipped in that case.
    o.undo->scoresController = s.scores;

    // A child of the deck holder, so the spawn point follows the stock wherever the layout puts
    // it.
    GameObject& spawn = GameObject::Create("JokerSpawn", s.deckHolder);
    spawn.transform().localPosition = JokerSpawnOffset;
    o.joker->spawnPoint = &spawn.transform();
    o.joker->cardPool = s.cardPool;
    o.joker->deck = s.deck;
    o.joker->undoController = o.undo;

    GameObject& explosion = GameObject::Create("BombExplosion", &wake.transform());
    o.bomb->skeletonAnim = &explosion;
    o.bomb->animDuration = BombAnimDuration;
    o.bomb->cardPool = s.cardPool;
    o.bomb->deck = s.deck;
    o.bomb->gameBoard = s.gameBoard;
    o.bomb->undoController = o.undo;

    BuildUnfreeze(s, *o.unfreeze);
    BuildGoalCounter(s, *o.boostersCanvas);
    // Only a board that carries a spider controller needs the link to the undo history.
    if (auto* spider = s.gameBoard->gameObject().GetComponent<SpiderController>())
        spider->undoController = o.undo;

    // A take-back is saved like any move.
    GameManager* manager = s.gameManager;
    // The lambda holds a raw manager pointer, so the subscription is tied to the manager's
    // lifetime and cannot call it after it is gone.
    o.undo->OnUndoPressed.Subscribe(manager->GetLifetime(), [manager] { manager->SaveLevel(); });

    // The board, the stock and the slot record their moves in the undo history.
    s.gameManager->undoController = o.undo;
    s.deck->undoController = o.undo;
    s.storage->undoController = o.undo;
    if (s.scores) s.scores->boosts = {o.undo, o.joker, o.bomb, o.unfreeze};
}
