/*
 * Builds the quest map scene in code: a canvas with the scrolling map, the play button and the
 * level popup, and root objects for the map, its controller, the shop and the ads. The parts are
 * created first and then joined by plain pointers, and WakeAll comes last, once the controller,
 * shop and map are wired. Pins are not made here directly: the map gets a pinTemplate that builds
 * one for an index, and a press on a pin goes to the controller's LevelPinClicked.
 */
#include <string>
#include <vector>

#include "core/coins_ui.h"
#include "persistence/save_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/text.h"
#include "progression/level_pin.h"
#include "progression/level_popup.h"
#include "progression/popup_ui.h"
#include "progression/popup_underlay.h"
#include "progression/quest_map.h"
#include "progression/quest_map_ui_controller.h"
#include "scenes/dialog_frame.h"
#include "scenes/scene_roots.h"
#include "scenes/shop_builder.h"
#include "scenes/start_scenes.h"
#include "services/ads_controller.h"
#include "services/in_game_shop.h"
#include "services/rewarded_ad_stand_in.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using PopupUI::MakeButton;
using PopupUI::MakeImage;
using PopupUI::MakeNode;
using PopupUI::MakeText;

// The path winds left and right up the map.
float PinX(int index) {
    static constexpr float Sway[] = {0, 170, 260, 170, 0, -170, -260, -170};
    // The sway repeats after 8 pins: index 9 takes entry 1, which is 170. The index must not be
    // negative, as the remainder would then fall before the table.
    return Sway[index % 8];
}

LevelPin& MakePin(Engine::RectTransform& parent, int index, QuestMapUIController& ui) {
    const Vector2 at{PinX(index), QuestMap::PinHeight(index)};
    GameObject& obj =
        MakeNode("Pin" + std::to_string(index + 1), parent.transform(), {0.5f, 0}, {0.5f, 0}, {170, 170}, at);
    auto& pin = obj.AddComponent<LevelPin>();
    auto& body = obj.AddComponent<Engine::Image>();
    body.spriteName = "PinLocked";
    pin.levelPin = &body;
    pin.button = &obj.AddComponent<Engine::Button>();
    // The handler holds references to the pin and the controller. The subscription is tied to the
    // pin's lifetime, but the controller has to outlive the pins.
    pin.button->onClick.Subscribe(pin.GetLifetime(), [&ui, &pin] { ui.LevelPinClicked(pin); });
    pin.levelIdText = &MakeText("Number", obj.transform(), "", {0, 0}, {1, 1}, {0, 0}, {0, 6}, 64);
    // The stars stand at x -52, 0 and 52 along the pin's bottom, the middle one 8 units lower than
    // its neighbours.
    for (int s = 0; s < 3; ++s)
        pin.stars[static_cast<std::size_t>(s)] =
            &MakeImage("Star" + std::to_string(s + 1), obj.transform(), "PinStar", {0.5f, 0}, {0.5f, 0},
                       {56, 56}, {static_cast<float>(s - 1) * 52.f, s == 1 ? -6.f : 2.f})
                 .gameObject();
    pin.lockImage =
        &MakeImage("Lock", obj.transform(), "PinLock", {1, 1}, {1, 1}, {64, 64}, {-10, -10}).gameObject();
    pin.modifierImage = &MakeImage("Mark", obj.transform(), "", {0, 1}, {0, 1}, {64, 64}, {10, -10});
    // The marks are drawn on the pin; the pin's own body takes the press.
    std::vector<Engine::Graphic*> marks;
    // Has to come after the last mark is added, as it gathers the graphics that exist at this
    // point. The pin's own body can be among them and is skipped below.
    obj.GetComponentsInChildren(marks);
    for (Engine::Graphic* mark : marks)
        if (mark != &body) mark->raycastTarget = false;
    return pin;
}

LevelPopup& BuildLevelPopup(Engine::Transform& parent) {
    auto [popup, d] = MakeHeldDialog<LevelPopup>(&parent, "LevelPopup", PopupsOrder, {860, 1000});
    Engine::Transform& p = *d.panel;
    popup.closeButton = &MakeButton("CloseButton", p, "", {370, 450}, {90, 90}, "ButtonClose");
    popup.contentHeader = &MakeText("Header", p, "", {0.5f, 1}, {0.5f, 1}, {760, 90}, {0, -170}, 54);
    popup.contentText = &MakeText("Sub", p, "", {0.5f, 1}, {0.5f, 1}, {760, 70}, {0, -250}, 40);
    GameObject& rows = MakeNode("Rows", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 160}, {0, 40});
    // Returns the amount's text, not the icon: the popup keeps the texts, and the icon carries its
    // text as a child.
    auto row = [&rows](const char* name, const char* icon, float x) {
        Engine::Image& img =
            MakeImage(name, rows.transform(), icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120}, {x, 20});
        return &MakeText("Amount", img.transform(), "", {0.5f, 0}, {0.5f, 0}, {200, 60}, {0, -40}, 40);
    };
    popup.standardRow = row("StandardRow", "CardBack", -220);
    popup.freezeRow = row("FreezeRow", "Ice", 0);
    popup.lockRow = row("LockRow", "Lock", 220);
    popup.priceBox =
        &MakeImage("PriceBox", p, "PriceTag", {0.5f, 0}, {0.5f, 0}, {300, 100}, {0, 330}).gameObject();
    MakeImage("Coin", popup.priceBox->transform(), "Coin", {0, 0.5f}, {0, 0.5f}, {70, 70}, {50, 0});
    // Stretched over the box but 80 narrower and moved 40 to the right, so with a centred pivot it
    // covers 80 to 300 of the 300 wide box and leaves the left end to the coin.
    popup.priceText =
        &MakeText("Price", popup.priceBox->transform(), "", {0, 0}, {1, 1}, {-80, 0}, {40, 0}, 48);
    popup.playButton = &MakeButton("PlayButton", p, "Play", {0, -380}, {420, 150});
    // Dark ink on the paper.
    for (Engine::Text* text :
         {popup.contentHeader, popup.contentText, popup.standardRow, popup.freezeRow, popup.lockRow})
        text->color = Engine::Color::Hex(0x2B3350);
    popup.ChangePopupState(false);
    return popup;
}

}  // namespace

QuestMapObjects BuildQuestMapScene(LoadingScreen& loading, SaveController* save) {
    SceneRoots roots;
    QuestMapObjects o;
    GameObject& canvas = PopupUI::MakeCanvas("QuestMapCanvas", nullptr, 0);
    MakeImage("Background", canvas.transform(), "MapBackground", {0, 0}, {1, 1});
    GameObject& viewport = MakeNode("Viewport", canvas.transform(), {0, 0}, {1, 1});
    GameObject& content = MakeNode("Content", viewport.transform(), {0, 0}, {1, 0});
    auto* contentRect = content.GetComponent<Engine::RectTransform>();
    // The content is anchored across the viewport's bottom with no height yet. With the pivot at
    // the bottom too, a height given later grows upwards and the start of the path stays in place.
    contentRect->pivot = {0.5f, 0};
    auto& scroll = viewport.AddComponent<Engine::ScrollView>();
    scroll.viewport = viewport.GetComponent<Engine::RectTransform>();
    scroll.content = contentRect;
    Engine::Image& highlight =
        MakeImage("PinHighlight", content.transform(), "Glow_Gold", {0.5f, 0}, {0.5f, 0}, {300, 300});
    // Stretched over the content, so a pin anchored at the bottom centre here shares its origin
    // with the highlight and the character, and one position means the same spot for the three.
    GameObject& pins = MakeNode("Pins", content.transform(), {0, 0}, {1, 1});
    Engine::Image& character =
        MakeImage("Character", content.transform(), "Character", {0.5f, 0}, {0.5f, 0}, {120, 132});
    // The pin under them takes the press.
    highlight.raycastTarget = false;
    character.raycastTarget = false;
    Engine::Image& topBar =
        MakeImage("TopBar", canvas.transform(), "TopBar", {0, 1}, {1, 1}, {0, 170}, {0, -85});
    Engine::Button& play = MakeButton("PlayButton", canvas.transform(), "Level 1", {0, -780}, {460, 160});
    Engine::Text& playText = *play.gameObject().GetComponentInChildren<Engine::Text>();
    GameObject& popups = MakeNode("Popups", canvas.transform(), {0, 0}, {1, 1});

    GameObject& ui = roots.Root("QuestMapUIController");
    o.ui = &ui.AddComponent<QuestMapUIController>();
    o.levelPopup = &BuildLevelPopup(popups.transform());
    GameObject& ads = roots.Root("Ads");
    auto& adsController = ads.AddComponent<GameServices::AdsController>();
    adsController.manager = &ads.AddComponent<GameServices::RewardedAdStandIn>();
    GameObject& shop = roots.Root("InGameShop");
    o.shop = &shop.AddComponent<InGameShop>();
    o.shop->popupParent = &popups.transform();
    o.shop->adsController = &adsController;
    // The explicit return type matters: a deduced one would drop the reference and return a copy
    // instead of the popup that was built.
    o.shop->moreCoinsTemplate = [](Engine::Transform* parent) -> MoreCoinsPopup& {
        return BuildMoreCoins(parent);
    };
    (void)topBar;

    o.ui->playButton = &play;
    o.ui->playButtonText = &playText;
    o.ui->characterRect = character.gameObject().GetComponent<Engine::RectTransform>();
    o.ui->pinHighlight = highlight.gameObject().GetComponent<Engine::RectTransform>();
    o.ui->levelPopup = o.levelPopup;
    o.ui->inGameShop = o.shop;
    // The loading screen is kept by address, so it must outlive the controller. The save pointer
    // below is passed on unchecked, null included.
    o.ui->loadingScreen = &loading;
    o.ui->save = save;

    GameObject& mapObj = roots.Root("QuestMap");
    o.map = &mapObj.AddComponent<QuestMap>();
    o.map->scrollArea = contentRect;
    o.map->scroll = &scroll;
    o.map->uiController = o.ui;
    o.map->save = save;
    GameServices::AdsController* adsDoor = &adsController;
    o.map->showInterstitial = [adsDoor] { adsDoor->ShowInterstitial(nullptr, nullptr); };
    QuestMapUIController* uiPtr = o.ui;
    Engine::Transform* pinParent = &pins.transform();
    // The rect handed in is ignored: pins go under the Pins node. The lambda holds copies of the
    // two pointers because it can be called after this function has returned.
    o.map->pinTemplate = [uiPtr, pinParent](Engine::RectTransform&, int index) -> LevelPin& {
        return MakePin(*pinParent->gameObject().GetComponent<Engine::RectTransform>(), index, *uiPtr);
    };
    roots.WakeAll();
    return o;
}
