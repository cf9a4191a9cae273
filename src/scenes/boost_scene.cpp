/*
 * Builds the boosters and dialogs of the game scene in code and wires them to the objects the
 * scene already holds. BuildBoostScene runs the boosters first, because the dialogs step hands
 * them the shop and gives their canvas to the game popup. Each dialog has a holder object with its
 * popup and underlay components, and MakeDialog adds the common canvas, veil and panel before the
 * builder fills in the rest. The results are kept in the scene's BoostSceneObjects, through which
 * the later steps reach what the earlier ones made.
 */
#include "scenes/boost_scene.h"

#include "core/card_pool.h"
#include "core/coins_ui.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/hint_manager.h"
#include "core/scores_controller.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "progression/alert_popup.h"
#include "progression/complete_popup.h"
#include "progression/game_popup.h"
#include "progression/lost_popup.h"
#include "progression/popup_animator.h"
#include "progression/popup_star.h"
#include "progression/popup_ui.h"
#include "progression/popup_underlay.h"
#include "progression/quit_popup.h"
#include "progression/rays_spinner.h"
#include "scenes/game_scene.h"
#include "services/ads_controller.h"
#include "services/in_game_shop.h"
#include "services/more_coins_popup.h"
#include "services/rewarded_ad_stand_in.h"
#include "special/bomb_controller.h"
#include "special/boosts_ui_controller.h"
#include "special/joker_controller.h"
#include "special/undo_controller.h"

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
// The three prices are handed to the boosters in the wiring loop of BuildBoosters.
constexpr std::int32_t JokerPrice = 60;
constexpr std::int32_t BombPrice = 40;
// Given to the bomb controller as its `animDuration`.
constexpr float BombAnimDuration = 0.5f;
constexpr Vector3 JokerSpawnOffset{-2, -3, 0};  // below the stock, where the bar's joker sits
// Sorting orders, a higher one drawn on top: boosters 10, dialogs 50, the coin offer at AlertOrder
// - 5 = 65, alerts 70. Keep the gaps, so that the offer can cover a dialog and an alert can cover
// both.
constexpr int BoostersOrder = 10;
constexpr int PopupsOrder = 50;
constexpr int AlertOrder = 70;
// Also gives the bar its button width. Three buttons take 360 of the bar's 400 units, which leaves
// 40 for the spacing.
const Vector2 ButtonSize{120, 120};
// The bar sits in the lower left corner, clear of the stock, the swap pile and the slot.
const Vector2 BarPortrait{210, 85};
// Equal to the portrait value now, but kept apart because the bar controller takes one position
// for each orientation.
const Vector2 BarLandscape{210, 85};

// One booster button with its icon, lock, price tag and count badge.
struct BoosterParts {
    // What the bar still needs after MakeBooster: the button as a parent for further children, the
    // rect for the layout.
    Engine::Button* button;
    Engine::RectTransform* rect;
};

// Builds one button and stores its parts in `boost`, which must already exist as a component. The
// label is empty because the icon stands for it. Type, price and game manager are not set here;
// BuildBoosters fills them in for all three.
BoosterParts MakeBooster(Boost& boost, Engine::Transform& bar, const std::string& name, const std::string& icon) {
    Engine::Button& button = MakeButton(name, bar, "", {0, 0}, ButtonSize, "BoostButton");
    Engine::Transform& t = button.transform();
    boost.boostButton = &button;
    boost.iconImage = &MakeImage("Icon", t, icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}).gameObject();
    boost.lockImage = &MakeImage("Lock", t, "BoostLock", {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}).gameObject();
    boost.lockImage->SetActive(false);  // shown only while a tutorial holds the booster
    // The price tag hangs at the bottom edge and the count badge in the top right corner. Both
    // start visible with empty texts.
    Engine::Image& priceBox = MakeImage("PriceBox", t, "PriceTag", {0.5f, 0}, {0.5f, 0}, {120, 44}, {0, -10});
    boost.priceBox = &priceBox.gameObject();
    boost.priceText = &MakeText("PriceText", priceBox.transform(), "", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 30);
    Engine::Image& storageBox = MakeImage("StorageBox", t, "CountBadge", {1, 1}, {1, 1}, {56, 56}, {-8, -8});
    boost.storageBox = &storageBox.gameObject();
    boost.storageText = &MakeText("StorageText", storageBox.transform(), "", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 30);
    return {&button, button.gameObject().GetComponent<Engine::RectTransform>()};
}

// Creates the four controllers first, then the buttons, then the links between them and the game.
// The scene's hint manager, board, game manager, deck and storage must exist already, since they
// are written to here.
void BuildBoosters(GameSceneObjects& s, BoostSceneObjects& o, const std::function<GameObject&(const char*)>& root) {
    GameObject& canvasObj = PopupUI::MakeCanvas("BoostersCanvas", nullptr, BoostersOrder);
    // Kept inactive while it moves under its root and gets its own sorting, so it becomes active
    // with both in place.
    canvasObj.SetActive(false);
    GameObject& wake = root("Boosters");
    canvasObj.transform().SetParent(&wake.transform());
    o.boostersCanvas = canvasObj.GetComponent<Engine::Canvas>();
    o.boostersCanvas->overrideSorting = true;
    canvasObj.SetActive(true);
    GameObject& bar = MakeNode("BoosterBar", canvasObj.transform(), {0, 0}, {0, 0}, {400, 140}, BarPortrait);

    // The controllers sit on the root object rather than on the canvas, so switching the canvas
    // off leaves their object active.
    o.undo = &wake.AddComponent<UndoController>();
    o.joker = &wake.AddComponent<JokerController>();
    o.bomb = &wake.AddComponent<BombController>();
    o.bar = &wake.AddComponent<BoostsUIController>();

    const BoosterParts undo = MakeBooster(*o.undo, bar.transform(), "UndoButton", "UndoIcon");
    o.undo->undoIcon = o.undo->iconImage->GetComponent<Engine::Image>();
    o.undo->undoBackground = undo.button->gameObject().GetComponent<Engine::Image>();
    // Stretched over the button, so the size is what it adds: 120 + 40 = 160 units a side, 20
    // beyond each edge. It takes no raycasts, or it would catch the presses meant for the button.
    Engine::Image& glow = MakeImage("Glow", undo.button->transform(), "UndoGlow", {0, 0}, {1, 1}, {40, 40});
    glow.raycastTarget = false;
    o.undo->glow = &glow;
    o.undo->hintManager = s.hintManager;
    // The hint manager and the board get the addresses of these events, not copies, so the undo
    // controller must live as long as they use them.
    s.hintManager->undoPressed = &o.undo->OnUndoPressed;
    s.gameBoard->undoCompleted = &o.undo->OnUndoCompleted;
    const BoosterParts joker = MakeBooster(*o.joker, bar.transform(), "JokerButton", "JokerIcon");
    Engine::Image& rays = MakeImage("Rays", joker.button->transform(), "JokerRays", {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150});
    o.joker->raysImage = &rays.gameObject().AddComponent<RaysSpinner>();
    o.joker->buttonParticles = &MakeNode("Particles", joker.button->transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
    const BoosterParts bomb = MakeBooster(*o.bomb, bar.transform(), "BombButton", "BombIcon");
    // The bar lays out rects and knows nothing of the boosters behind them; a fourth booster would
    // have to be added to this list too.
    o.bar->bottomBarRect = bar.GetComponent<Engine::RectTransform>();
    o.bar->buttons = {undo.rect, joker.rect, bomb.rect};
    o.bar->buttonWidth = ButtonSize.x;
    o.bar->layoutGroupValues = {10, 10};
    o.bar->portraitPosition = BarPortrait;
    o.bar->landscapePosition = BarLandscape;

    struct Wiring {
        Boost* boost;
        ItemType type;
        std::int32_t price;
    };
    // One row for each booster, so that no common field is forgotten. The shop is missing here
    // because it does not exist yet; BuildDialogs sets it.
    for (const Wiring& w : {Wiring{o.undo, ItemType::Undo, UndoPrice}, Wiring{o.joker, ItemType::Joker, JokerPrice},
                            Wiring{o.bomb, ItemType::Bomb, BombPrice}}) {
        w.boost->boostItemType = w.type;
        w.boost->price = w.price;
        w.boost->gameManager = s.gameManager;
    }
    o.undo->cardPool = s.cardPool;
    o.undo->deck = s.deck;
    o.undo->storageCard = s.storage;
    o.undo->scoresController = s.scores;

    // A child of the deck holder, so the offset is measured from the stock and the point moves
    // along with it.
    GameObject& spawn = GameObject::Create("JokerSpawn", s.deckHolder);
    spawn.transform().localPosition = JokerSpawnOffset;
    o.joker->spawnPoint = &spawn.transform();
    o.joker->cardPool = s.cardPool;
    o.joker->deck = s.deck;
    // The joker and the bomb get the undo controller as well, so it has to be created before these
    // lines.
    o.joker->undoController = o.undo;

    // A bare object under the boosters' root, not on the canvas.
    GameObject& explosion = GameObject::Create("BombExplosion", &wake.transform());
    o.bomb->skeletonAnim = &explosion;
    o.bomb->animDuration = BombAnimDuration;
    o.bomb->cardPool = s.cardPool;
    o.bomb->deck = s.deck;
    o.bomb->gameBoard = s.gameBoard;
    o.bomb->undoController = o.undo;

    // A take-back is saved like any move.
    GameManager* manager = s.gameManager;
    // Bound to the manager's lifetime because the handler holds a plain pointer to the manager.
    o.undo->OnUndoPressed.Subscribe(manager->GetLifetime(), [manager] { manager->SaveLevel(); });

    // The board, the stock and the slot record their moves in the undo history.
    s.gameManager->undoController = o.undo;
    s.deck->undoController = o.undo;
    s.storage->undoController = o.undo;
}

// A dialog's common parts: its own canvas, the underlay, the frame and the body parked above
// the screen, a panel with the ribbon and its banner text.
struct DialogParts {
    // The canvas is the parent for parts that cover the whole screen, such as the confetti; the
    // panel is the parent for the dialog's contents.
    GameObject* canvas;
    Engine::Transform* panel;
};

// Sets the popup's canvas, body and banner text and the underlay's image, then returns the places
// where the caller adds its own parts. The popup and the underlay must already be components of
// the holder, whose transform is passed as `parent`.
DialogParts MakeDialog(Popup& popup, PopupUnderlay& underlay, Engine::Transform& parent, const std::string& name,
                       int order, Vector2 panelSize) {
    GameObject& canvasObj = PopupUI::MakeCanvas(name, &parent, order);
    popup.popupCanvas = canvasObj.GetComponent<Engine::Canvas>();
    // The veil lies on the canvas beside the frame, not inside the body, so it stays still when
    // the body slides. It starts clear and disabled, which makes PopupUnderlay::Showing() false
    // until the first Show().
    Engine::Image& veil = MakeImage("Underlay", canvasObj.transform(), "", {0, 0}, {1, 1});
    veil.color = Engine::Color{0, 0, 0, 0};
    veil.SetEnabled(false);
    underlay.underlayImage = &veil;
    GameObject& frame = MakeNode("Frame", canvasObj.transform(), {0, 0}, {1, 1});
    // Anchors from 1 to 2 put the body one full frame height up: with a frame 1920 units high it
    // spans 1920 to 3840. Anchors of {0, 0} and {1, 1} would fill the frame.
    GameObject& body = MakeNode("Body", frame.transform(), {0, 1}, {1, 2});
    popup.popup = body.GetComponent<Engine::RectTransform>();
    Engine::Image& panel = MakeImage("Panel", body.transform(), "PopupPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, panelSize);
    // Centred on the panel's top edge and 60 units wider than the panel: 960 for a panel of 900,
    // so 30 stick out on each side.
    Engine::Image& ribbon =
        MakeImage("Ribbon", panel.transform(), "Ribbon", {0.5f, 1}, {0.5f, 1}, {panelSize.x + 60, 120}, {0, 0});
    popup.bannerText = &MakeText("BannerText", ribbon.transform(), "", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 48);
    return {&canvasObj, &panel.transform()};
}

// Builds the win dialog: three stars at the top, a box for a first win and one for a replay, and
// the two buttons below. Numbers start at "0" and the next level's icon has no sprite yet.
CompletePopup& BuildComplete(Engine::Transform& parent) {
    GameObject& holder = GameObject::Create("CompletePopupHolder", &parent);
    auto& popup = holder.AddComponent<CompletePopup>();
    auto& underlay = holder.AddComponent<PopupUnderlay>();
    popup.underlay = &underlay;
    popup.starsAnimator = &holder.AddComponent<PopupAnimator>();
    const DialogParts d = MakeDialog(popup, underlay, holder.transform(), "CompletePopup", PopupsOrder, {900, 1200});
    Engine::Transform& p = *d.panel;
    GameObject& starsRow = MakeNode("Stars", p, {0.5f, 1}, {0.5f, 1}, {600, 200}, {0, -200});
    // Star i stands at x = (i - 1) * 190, so at -190, 0 and 190, with the middle one raised by 30.
    // At 160 units wide they leave gaps of 30 and span 540 of the row's 600.
    for (int i = 0; i < 3; ++i) {
        GameObject& starObj =
            MakeNode("Star" + std::to_string(i + 1), starsRow.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 160},
                     {static_cast<float>(i - 1) * 190.f, i == 1 ? 30.f : 0.f});
        // The full star is drawn by the star's own object; the rays, the empty star and the
        // sparkles are children that can be switched on their own.
        auto& full = starObj.AddComponent<Engine::Image>();
        full.spriteName = "StarFull";
        auto& star = starObj.AddComponent<PopupStar>();
        star.full = &full;
        star.rays = &MakeImage("Rays", starObj.transform(), "StarRays", {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 260})
                         .gameObject()
                         .AddComponent<RaysSpinner>();
        star.empty = &MakeImage("Empty", starObj.transform(), "StarEmpty", {0, 0}, {1, 1}).gameObject();
        star.ps1 = &MakeNode("Sparkles1", starObj.transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
        star.ps2 = &MakeNode("Sparkles2", starObj.transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
        // The slot follows the position: 0 is the left star, 1 the middle one, 2 the right one.
        popup.stars[static_cast<std::size_t>(i)] = &star;
    }
    // Both boxes have the same place and size, so only one should be visible at a time. The reward
    // lines go into the normal box; the replay box gets no children here.
    popup.normalBox = &MakeNode("NormalBox", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 360});
    popup.replayBox = &MakeNode("ReplayBox", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 360});
    Engine::Transform& box = popup.normalBox->transform();
    // Each line stretches across the box and is placed down from its top edge in steps of 80; the
    // total follows after 90 and in a larger font.
    popup.levelRewardNumber = &MakeText("LevelRewardNumber", box, "0", {0, 1}, {1, 1}, {0, 80}, {0, -40});
    popup.starsRewardNumber = &MakeText("StarsRewardNumber", box, "0", {0, 1}, {1, 1}, {0, 80}, {0, -120});
    popup.coinsCollectedNumber = &MakeText("CoinsCollectedNumber", box, "0", {0, 1}, {1, 1}, {0, 80}, {0, -200});
    popup.totalNumber = &MakeText("TotalNumber", box, "0", {0, 1}, {1, 1}, {0, 80}, {0, -290}, 56);
    popup.nextLevelIcon = &MakeImage("NextLevelIcon", p, "",
                                     {0.5f, 0}, {0.5f, 0}, {200, 200}, {0, 330});
    popup.character = &MakeImage("Character", p, "Character", {0, 0}, {0, 0}, {200, 220}, {170, 330}).gameObject();
    // Placed on the canvas, since inside the panel it would cover only the panel and move with the
    // body.
    popup.confetti = &MakeNode("Confetti", d.canvas->transform(), {0, 0}, {1, 1});
    popup.replayButton = &MakeButton("ReplayButton", p, "Replay", {-200, -480}, {320, 130}, "ButtonBlue");
    popup.continueButton = &MakeButton("ContinueButton", p, "Continue", {200, -480}, {320, 130});
    popup.continueButtonAnimation = &popup.continueButton->gameObject().AddComponent<ButtonAnimation>();
    return popup;
}

// Builds the dialog for a lost level: icon, coins and reason above, the continue offer in the
// middle, home and retry at the bottom. Texts that depend on the level are left empty here.
LostPopup& BuildLost(Engine::Transform& parent) {
    GameObject& holder = GameObject::Create("LostPopupHolder", &parent);
    auto& popup = holder.AddComponent<LostPopup>();
    auto& underlay = holder.AddComponent<PopupUnderlay>();
    popup.underlay = &underlay;
    const DialogParts d = MakeDialog(popup, underlay, holder.transform(), "LostPopup", PopupsOrder, {900, 1200});
    Engine::Transform& p = *d.panel;
    popup.levelIcon = &MakeImage("LevelIcon", p, "", {0.5f, 1}, {0.5f, 1}, {300, 300}, {0, -260});
    popup.coinsNumber = &MakeText("CoinsNumber", p, "0", {0.5f, 0.5f}, {0.5f, 0.5f}, {560, 80}, {0, 40});
    MakeText("Reason", p, "Out of moves: no card fits and the stock is empty", {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 70},
             {0, -60}, 32);
    popup.character = &MakeImage("Character", p, "CharacterSad", {0.5f, 1}, {0.5f, 1}, {200, 220}, {-290, -260}).gameObject();
    // The button's own label stays empty, because the offer needs a text of its own between two
    // icons, kept in `continueButtonText`.
    popup.continueButton = &MakeButton("ContinueButton", p, "", {0, -200}, {520, 140});
    Engine::Transform& cont = popup.continueButton->transform();
    // MakeButton puts the image on the button's own object, so the background is found there
    // rather than in a child.
    popup.continueBG = cont.gameObject().GetComponent<Engine::Image>();
    popup.videoImage = &MakeImage("VideoIcon", cont, "VideoIcon", {0, 0.5f}, {0, 0.5f}, {90, 90}, {70, 0});
    popup.cardImage = &MakeImage("CardsIcon", cont, "CardsIcon", {1, 0.5f}, {1, 0.5f}, {90, 90}, {-110, 0});
    popup.addCardsText = &MakeText("AddCardsText", cont, "", {1, 0.5f}, {1, 0.5f}, {90, 60}, {-40, 0});
    popup.continueButtonText = &MakeText("ContinueText", cont, "Continue", {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 80});
    popup.retryButton = &MakeButton("RetryButton", p, "Retry", {140, -400}, {380, 130}, "ButtonBlue");
    // The price tag is a child of the retry button, so it follows the button and goes out of sight
    // with it.
    Engine::Image& price = MakeImage("PriceBox", popup.retryButton->transform(), "PriceTag", {0.5f, 0}, {0.5f, 0},
                                     {160, 50}, {0, -20});
    popup.nextLevelBox = &price.gameObject();
    popup.priceText = &MakeText("PriceText", price.transform(), "", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 32);
    // Hidden from the start, as its price text is still empty.
    popup.nextLevelBox->SetActive(false);
    popup.homeButton = &MakeButton("HomeButton", p, "", {-250, -400}, {130, 130}, "ButtonHome");
    return popup;
}

// Builds three buttons without handlers. BuildDialogs gives the back button its action, and
// QuitPopup::Start makes the close button raise the same click.
QuitPopup& BuildQuit(Engine::Transform& parent) {
    GameObject& holder = GameObject::Create("QuitPopupHolder", &parent);
    auto& popup = holder.AddComponent<QuitPopup>();
    auto& underlay = holder.AddComponent<PopupUnderlay>();
    const DialogParts d = MakeDialog(popup, underlay, holder.transform(), "QuitPopup", PopupsOrder, {800, 700});
    MakeText("Message", *d.panel, "Leave the level?", {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 200}, {0, 60});
    popup.backButton = &MakeButton("BackButton", *d.panel, "Play on", {-180, -220}, {300, 120});
    popup.quitButton = &MakeButton("QuitButton", *d.panel, "Quit", {180, -220}, {300, 120}, "ButtonRed");
    popup.closeButton = &MakeButton("CloseButton", *d.panel, "", {360, 320}, {90, 90}, "ButtonClose");
    return popup;
}

// Builds the message dialog at the highest order in use here, so it can appear over the other
// dialogs. The message stays empty until someone sets it.
AlertPopup& BuildAlert(Engine::Transform& parent) {
    GameObject& holder = GameObject::Create("AlertPopupHolder", &parent);
    auto& popup = holder.AddComponent<AlertPopup>();
    auto& underlay = holder.AddComponent<PopupUnderlay>();
    popup.underlay = &underlay;
    const DialogParts d = MakeDialog(popup, underlay, holder.transform(), "AlertPopup", AlertOrder, {800, 600});
    popup.messageText = &MakeText("MessageText", *d.panel, "", {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 260}, {0, 40});
    popup.continueButton = &MakeButton("ContinueButton", *d.panel, "OK", {0, -200}, {300, 120});
    popup.closeButton = &MakeButton("CloseButton", *d.panel, "", {360, 260}, {90, 90}, "ButtonClose");
    popup.ChangePopupState(false);
    return popup;
}

// Takes a pointer, unlike the other builders, because it also serves as the shop's template: the
// shop passes the parent when it wants the dialog. Each call builds a new one.
MoreCoinsPopup& BuildMoreCoins(Engine::Transform* parent) {
    GameObject& holder = GameObject::Create("MoreCoinsPopupHolder", parent);
    auto& popup = holder.AddComponent<MoreCoinsPopup>();
    auto& underlay = holder.AddComponent<PopupUnderlay>();
    popup.underlay = &underlay;
    const DialogParts d = MakeDialog(popup, underlay, holder.transform(), "MoreCoinsPopup", AlertOrder - 5, {820, 900});
    popup.bannerText->text = "More coins";
    popup.closePopupOverlay = &MakeButton("CloseOverlay", *d.panel, "", {360, 400}, {90, 90}, "ButtonClose");
    // A fixed label, not read from the shop, so a change of the reward has to be repeated here.
    MakeText("Offer", *d.panel, "+75", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 120}, {0, 120}, 72);
    popup.viewAdButton = &MakeButton("ViewAdButton", *d.panel, "Watch a video", {0, -120}, {520, 140});
    popup.openShopButton = &MakeButton("OpenShopButton", *d.panel, "Shop", {0, -300}, {360, 120}, "ButtonBlue");
    popup.ChangePopupState(false);
    return popup;
}

// Runs after BuildBoosters, whose canvas and controllers it uses. It builds the dialogs, then the
// ads, then the shop, as the shop needs both the popups' transform and the ads controller.
void BuildDialogs(GameSceneObjects& s, BoostSceneObjects& o, const std::function<GameObject&(const char*)>& root) {
    GameObject& popups = root("Popups");
    o.gamePopup = &popups.AddComponent<GamePopup>();
    o.complete = &BuildComplete(popups.transform());
    o.lost = &BuildLost(popups.transform());
    o.quit = &BuildQuit(popups.transform());
    o.quit->ChangePopupState(false);
    o.alert = &BuildAlert(popups.transform());
    o.gamePopup->completedPopup = o.complete;
    o.gamePopup->lostPopup = o.lost;
    o.gamePopup->uiCanvases = {o.boostersCanvas};

    GameObject& ads = root("Ads");
    o.ads = &ads.AddComponent<GameServices::AdsController>();
    o.adStandIn = &ads.AddComponent<GameServices::RewardedAdStandIn>();
    o.ads->manager = o.adStandIn;

    GameObject& shop = root("InGameShop");
    o.shop = &shop.AddComponent<InGameShop>();
    o.shop->popupParent = &popups.transform();
    o.shop->coinsUI = s.coinsUI;
    o.shop->adsController = o.ads;
    // Only a recipe: nothing is built until the shop calls it. It captures nothing, so it does not
    // depend on the references held in this function.
    o.shop->moreCoinsTemplate = [](Engine::Transform* parent) -> MoreCoinsPopup& { return BuildMoreCoins(parent); };
    // The casts give the list one element type; three different controller pointers would not form
    // a list for the loop.
    for (Boost* b : {static_cast<Boost*>(o.undo), static_cast<Boost*>(o.joker), static_cast<Boost*>(o.bomb)})
        b->inGameShop = o.shop;

    // The quit popup's back button returns to the level.
    Engine::Lifetime life = o.quit->GetLifetime();
    // The handler gets a copy of the pointer and is bound to the popup's own lifetime, so it does
    // not outlive the popup it hides.
    QuitPopup* quit = o.quit;
    // Play resumes at once: Hide only starts the slide out, and the state changes without waiting
    // for its end.
    o.quit->backButton->onClick.Subscribe(life, [quit] {
        quit->Hide();
        GameManager::SetGameState(GameState::Playing);
    });

    // With the switch off, everything above is still built and linked, and the boosters keep their
    // shop, but the game manager's own popup, shop, alert and ads pointers are left as they were.
    if (!BoostScene::realDialogs) return;
    s.gameManager->gamePopup = o.gamePopup;
    s.gameManager->inGameShop = o.shop;
    s.gameManager->alertPopup = o.alert;
    s.gameManager->adsController = o.ads;
}

}  // namespace

// Entry point. `makeRoot` supplies the named root objects: "Boosters", "Popups", "Ads" and
// "InGameShop", in that order.
void BuildBoostScene(GameSceneObjects& scene, const std::function<GameObject&(const char*)>& makeRoot) {
    BoostSceneObjects& o = scene.boost;
    BuildBoosters(scene, o, makeRoot);
    BuildDialogs(scene, o, makeRoot);
    // Filled last, because the three controllers exist only after BuildBoosters.
    if (scene.scores) scene.scores->boosts = {o.undo, o.joker, o.bomb};
}
