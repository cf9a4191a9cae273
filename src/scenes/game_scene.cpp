/*
 * Assembles the Game scene in code. BuildGameScene runs build steps that create the objects and
 * note their components in one GameSceneObjects, then wiring steps that copy those pointers into
 * the components' reference fields. The steps share only that struct and the SceneRoots that makes
 * the root objects, so a wiring step can run only after the build steps whose pointers it reads.
 * Objects made through SceneRoots stay asleep until the final WakeAll, which lets components refer
 * to each other in circles and still find their references set when they wake.
 */
#include "scenes/game_scene.h"

#include "core/card_combo_sound.h"
#include "core/card_pool.h"
#include "core/card_skin_setter.h"
#include "core/coins_ui.h"
#include "core/combo_bar.h"
#include "core/combo_popup.h"
#include "core/continue_playing.h"
#include "core/deck_object.h"
#include "core/deck_visual.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/hint_manager.h"
#include "core/level_flow_stand_ins.h"
#include "core/level_loader.h"
#include "core/scores_controller.h"
#include "core/scores_ui.h"
#include "core/sprite_layers.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "persistence/damaged_store_notice.h"
#include "persistence/local_progress_data.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_scaler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "progression/alert_popup.h"
#include "progression/game_popup.h"
#include "scenes/boosters_builder.h"
#include "scenes/dialogs_builder.h"
#include "scenes/game_look.h"
#include "scenes/scene_roots.h"
#include "scenes/shop_builder.h"
#include "services/ads_controller.h"
#include "services/in_game_shop.h"
#include "shell/orientation_controller.h"
#include "shell/screen_helper.h"
#include "shell/viewport_handler.h"
#include "special/card_rules.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// Designer values of the Game scene.
constexpr Vector3 CameraPosition{0, 9, -10};  // the board sits at the camera's centre, the stock below
constexpr int StockBacks = 10;
constexpr Vector3 StorageSlotOffset{3.5f, 0, 0};  // the slot, right of the swap pile
constexpr Vector2 SwapPosOffsets{3.f, 3.f};
constexpr float StorageDeckX = -2;
constexpr int StorageUnlockedLevel = 2;
constexpr float HintDelay = 8;

// The camera's root is the first one made, and creation order decides start order. The viewport
// gets its camera and its size in units here, so nothing later has to complete it.
void BuildCamera(SceneRoots& b, GameSceneObjects& out) {
    GameObject& cam = b.Root("Main Camera");
    cam.transform().localPosition = CameraPosition;
    out.screenHelper = &cam.AddComponent<ScreenHelper>();
    out.camera = &cam.AddComponent<Engine::Camera>();
    out.camera->isMain = true;
    out.viewport = &cam.AddComponent<ViewportHandler>();
    out.viewport->camera = out.camera;
    out.viewport->unitsSize = ViewportHandler::DefaultUnitsSize;
}

// The size is added to the span between the anchors. With anchors (0,0) to (1,1) and size zero the
// rectangle fills its parent; with both anchors at (0.5,0.5) a size of 180 by 250 is the whole
// rectangle, centred.
Engine::RectTransform& UiRect(GameObject& obj, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
    auto& rt = obj.AddComponent<Engine::RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.sizeDelta = size;
    return rt;
}

// Nests GameCanvas, SafeArea and StorageCanvas, each stretched over its parent. The orientation
// controller gets the canvas rectangle and the safe area, so interface that must follow the safe
// area belongs below SafeArea and not directly on the canvas.
void BuildInterface(SceneRoots& b, GameSceneObjects& out) {
    GameObject& canvasObj = b.Root("GameCanvas");
    auto& rootRect = canvasObj.AddComponent<Engine::RectTransform>();
    canvasObj.AddComponent<Engine::Canvas>();
    canvasObj.AddComponent<Engine::CanvasScaler>();
    GameObject& safe = GameObject::Create("SafeArea", &canvasObj.transform());
    auto& safeRect = UiRect(safe, {0, 0}, {1, 1}, {0, 0});
    out.orientation = &canvasObj.AddComponent<OrientationController>();
    out.orientation->mainCanvas = &rootRect;
    out.orientation->uiParents = {&safeRect};

    // The storage slot: a background and a button that follow the slot's world place.
    GameObject& storageCanvas = GameObject::Create("StorageCanvas", &safe.transform());
    UiRect(storageCanvas, {0, 0}, {1, 1}, {0, 0});
    GameObject& background = GameObject::Create("StorageBackground", &storageCanvas.transform());
    UiRect(background, {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 250});
    background.AddComponent<Engine::Image>().spriteName = "StorageSlot";
    GameObject& button = GameObject::Create("StorageButton", &storageCanvas.transform());
    UiRect(button, {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 250});
    auto& image = button.AddComponent<Engine::Image>();
    image.spriteName = "StorageSlot";
    // The button has the same sprite and size as the background but is fully transparent: the
    // player sees the background, while the button only takes the tap.
    image.color = Engine::Color::Clear();
    auto& buttonComp = button.AddComponent<Engine::Button>();
    out.storageButton = &button;
    out.storageCanvasObject = &storageCanvas;
    out.storageBackground = &background.transform();
    out.storageButtonComponent = &buttonComp;
}

// The deck and the storage slot hang under one holder, so moving the holder moves both and keeps
// the slot 3.5 units to the right. The deck visual is made by MakeDeckObject and only read back
// here.
void BuildDeck(SceneRoots& b, GameSceneObjects& out) {
    GameObject& holder = b.Root("SwapDeckHolder");
    out.deck = &MakeDeckObject(&holder.transform(), StockBacks);
    out.deck->swapPosOffsets = SwapPosOffsets;
    out.deck->newDeckPos = StorageDeckX;
    out.deckVisual = out.deck->deckVisual;

    GameObject& slot = GameObject::Create("StorageSlot", &holder.transform());
    slot.transform().localPosition = StorageSlotOffset;
    out.storageSlot = &slot.transform();
    out.deckHolder = &holder.transform();
}

// Takes no SceneRoots, unlike the other build steps, because its object must not wait for WakeAll.
// It has to run before the deck and the board are built.
void BuildLayersAndSkins(GameSceneObjects& out) {
    // Awake at once: the layer ids are needed while the rest of the scene is made.
    GameObject& layers = GameObject::Create("SpriteLayers");
    out.spriteLayers = &layers.AddComponent<SpriteLayers>();
    out.skinSetter = &layers.AddComponent<CardSkinSetter>();
    // Called by hand during the build, so the skins are there before the pool and the level loader
    // receive this setter.
    out.skinSetter->FillSkins();
}

// The game manager's root comes after the storage card and the board, so it also starts after
// them. Swapping these roots would change who is ready when the first level is dealt.
void BuildBoard(SceneRoots& b, GameSceneObjects& out) {
    GameObject& storage = b.Root("StorageCard");
    out.storage = &storage.AddComponent<StorageCard>();

    GameObject& board = b.Root("GameBoard");
    out.gameBoard = &board.AddComponent<GameBoard>();
    out.levelLoader = &board.AddComponent<LevelLoader>();
    out.hintManager = &board.AddComponent<HintManager>();
    out.hintManager->hintDelay = HintDelay;

    GameObject& manager = b.Root("GameManager");
    out.gameManager = &manager.AddComponent<GameManager>();
    out.cardPool = &manager.AddComponent<CardPool>();
}

// Runs before BuildBoard, so out.gameBoard is still null here. References from the score parts to
// the board are therefore left to WireScores.
void BuildScores(SceneRoots& b, GameSceneObjects& out) {
    GameObject& hud = b.Root("ScoresHUD");
    out.scoresUI = &hud.AddComponent<ScoresUI>();
    out.coinsUI = &hud.AddComponent<CoinsUI>();
    out.comboBar = &hud.AddComponent<ComboBar>();
    out.comboPopup = &hud.AddComponent<ComboPopup>();
    out.coinsVFX = &hud.AddComponent<StandInCoinsVFX>();
    out.awards = &hud.AddComponent<RecordingAwardManager>();
    out.character = &hud.AddComponent<RecordingCharacter>();

    GameObject& scores = b.Root("ScoresController");
    out.scores = &scores.AddComponent<ScoresController>();
    out.cardComboSound = &scores.AddComponent<CardComboSound>();
    out.localProgress = &scores.AddComponent<LocalProgressData>();

    GameObject& popups = b.Root("GamePopup");
    // The object that carries the analytics also serves as the root on which WireLevelDoors lets
    // dialog doubles be made.
    out.analytics = &popups.AddComponent<RecordingLevelAnalytics>();
}

// Needs both BuildScores and BuildBoard done, since it joins the score parts to the board, the
// game manager and the storage card.
void WireScores(GameSceneObjects& o) {
    o.scoresUI->coinsUI = o.coinsUI;
    o.comboBar->gameBoard = o.gameBoard;
    o.scores->coinsVFX = o.coinsVFX;
    o.scores->awardManager = o.awards;
    o.scores->characterController = o.character;
    o.scores->comboBar = o.comboBar;
    o.scores->comboPopup = o.comboPopup;
    o.scores->cardComboSound = o.cardComboSound;
    o.scores->scoresUI = o.scoresUI;
    o.localProgress->gameBoard = o.gameBoard;

    o.gameManager->scoresController = o.scores;
    o.gameManager->gameAnalytics = o.analytics;
    // GetContinuePlaying returns a reference, so the storage card points at the game manager's own
    // object and not at a copy. The game manager must outlive that use.
    o.storage->continuePlaying = &o.gameManager->GetContinuePlaying();
}

// Several of these links run both ways, such as deck and card pool or board and game manager.
// Neither side could be given the other while being created, so all the links are made here, when
// every part exists.
void Wire(GameSceneObjects& o) {
    o.cardPool->skinSetter = o.skinSetter;
    o.cardPool->swapDeck = o.deck;

    o.deck->cardPool = o.cardPool;
    o.deck->gameManager = o.gameManager;
    o.deck->deckVisual = o.deckVisual;
    o.deck->storageCard = o.storage;

    o.storage->unlockedLevel = StorageUnlockedLevel;
    o.storage->gameManager = o.gameManager;
    o.storage->gameBoard = o.gameBoard;
    o.storage->storageCanvas = o.storageCanvasObject;
    o.storage->backgroundUI = o.storageBackground;
    o.storage->storageButton = o.storageButtonComponent;
    o.storage->slotPosition = o.storageSlot;

    o.gameBoard->deck = o.deck;
    o.gameBoard->levelLoader = o.levelLoader;
    o.gameBoard->gameManager = o.gameManager;

    o.levelLoader->cardPool = o.cardPool;
    o.levelLoader->skinSetter = o.skinSetter;
    o.hintManager->gameManager = o.gameManager;

    o.gameManager->gameBoard = o.gameBoard;
    o.gameManager->storageCard = o.storage;
    o.gameManager->cardPool = o.cardPool;
    o.gameManager->hintManager = o.hintManager;
}

// Plain pointers are passed on without a check or a change of owner: the services must stay valid
// for as long as the scene uses them, and a null stays null in the game manager.
void WireServices(GameSceneObjects& o, const GameSceneOptions& options) {
    o.gameManager->music = options.music;
    o.gameManager->sceneLoader = options.sceneLoader;
    o.gameManager->leaderboard = options.leaderboard;
}

// The level driver's doors: the real dialogs, coin door and alert, or the doubles asked for.
void WireLevelDoors(GameSceneObjects& o, const GameSceneOptions& options) {
    LevelDialogDoors doors{o.boost.gamePopup, o.boost.shop, o.boost.alert};
    // The doubles replace all three doors at once and are not merged with the real ones. A
    // callback that fills only the popups leaves the shop and the alert null.
    if (options.dialogDoubles) doors = options.dialogDoubles(o.analytics->gameObject(), *o.boost.ads);
    o.gameManager->gamePopup = doors.popups;
    o.gameManager->inGameShop = doors.shop;
    o.gameManager->alertPopup = doors.alert;
    // The ads door stays the scene's own even when doubles are used; the doubles are built over
    // the same one.
    o.gameManager->adsController = o.boost.ads;
}

// After the level driver's doors: the notice goes through whichever alert the level driver uses.
void BuildNotices(SceneRoots& b, GameSceneObjects& out) {
    out.storeNotice = &b.Root("StoreNotice").AddComponent<DamagedStoreNotice>();
    out.storeNotice->alertPopup = out.gameManager->alertPopup;
}

}  // namespace

GameSceneObjects BuildGameScene(Engine::Scene& /*scene*/, const GameSceneOptions& options) {
    // Comes before BuildLayersAndSkins, whose SpriteLayers component wakes as soon as it is added.
    SpriteLayers::AddGameLayers();
    SceneRoots b;
    GameSceneObjects out;
    // Creation order is start and update order: the viewport fits the camera first; the stock
    // lays itself out and, with the board, subscribes to the viewport before the level driver
    // deals the first level.
    BuildCamera(b, out);
    BuildInterface(b, out);
    BuildLayersAndSkins(out);
    BuildDeck(b, out);
    BuildScores(b, out);
    BuildBoard(b, out);
    Wire(out);
    AddCardRules(*out.gameBoard);
    WireScores(out);
    WireServices(out, options);
    // The boosters, dialogs and shop come after the core wiring, so they find a connected board
    // and game manager. They must also come before WireLevelDoors, which reads out.boost and
    // dereferences its ads door.
    BuildBoosters(out, b);
    GameObject& popups = BuildDialogs(out, b);
    BuildShopAndAds(out, b, popups.transform());
    WireLevelDoors(out, options);
    BuildNotices(b, out);
    if (options.look) ApplyGameLook(out, {out.scoresUI, out.coinsUI, out.comboBar});
    // Gets the struct by reference, so a pointer changed by the callback also shows in the
    // returned value. Being last before the wake, its subscriptions come ahead of those that
    // components make as they wake.
    if (options.beforeWake) options.beforeWake(out);
    // Must stay after all the wiring: a component woken earlier could read a reference that is
    // still null.
    b.WakeAll();
    return out;
}
