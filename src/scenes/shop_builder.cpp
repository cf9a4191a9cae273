/*
 * Builds the ad controller and the coin shop as inactive scene roots and joins them to objects
 * made earlier. A press on the offer's video button goes from the popup to the shop, then to the
 * ad controller and its manager, and the answer returns the same way. The boosters and the coins
 * display must already be in the scene struct, because their pointers are copied here.
 */
#include "scenes/shop_builder.h"

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"
#include "progression/popup_ui.h"
#include "progression/popup_underlay.h"
#include "scenes/dialog_frame.h"
#include "scenes/game_scene.h"
#include "scenes/scene_roots.h"
#include "services/ads_controller.h"
#include "services/in_game_shop.h"
#include "services/more_coins_popup.h"
#include "services/rewarded_ad_stand_in.h"
#include "special/bomb_controller.h"
#include "special/joker_controller.h"
#include "special/undo_controller.h"
#include "special/unfreeze_booster.h"

using Engine::GameObject;
using PopupUI::MakeButton;
using PopupUI::MakeText;

MoreCoinsPopup& BuildMoreCoins(Engine::Transform* parent) {
    auto [popup, d] = MakeHeldDialog<MoreCoinsPopup>(parent, "MoreCoinsPopup", AlertOrder - 5, {820, 900});
    popup.bannerText->text = "More coins";
    popup.closePopupOverlay = &MakeButton("CloseOverlay", *d.panel, "", {360, 400}, {90, 90}, "ButtonClose");
    // The label is fixed text, so keep it equal to InGameShop::RewardedCoins, the amount a
    // finished video adds.
    MakeText("Offer", *d.panel, "+75", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 120}, {0, 120}, 72);
    popup.viewAdButton = &MakeButton("ViewAdButton", *d.panel, "Watch a video", {0, -120}, {520, 140});
    popup.openShopButton =
        &MakeButton("OpenShopButton", *d.panel, "Shop", {0, -300}, {360, 120}, "ButtonBlue");
    // The offer starts switched off; its Show switches it on.
    popup.ChangePopupState(false);
    return popup;
}

void BuildShopAndAds(GameSceneObjects& s, SceneRoots& roots, Engine::Transform& popups) {
    BoostSceneObjects& o = s.boost;
    GameObject& ads = roots.Root("Ads");
    o.ads = &ads.AddComponent<GameServices::AdsController>();
    o.adStandIn = &ads.AddComponent<GameServices::RewardedAdStandIn>();
    o.ads->manager = o.adStandIn;

    GameObject& shop = roots.Root("InGameShop");
    o.shop = &shop.AddComponent<InGameShop>();
    o.shop->popupParent = &popups;
    o.shop->coinsUI = s.coinsUI;
    o.shop->adsController = o.ads;
    // Storing a builder puts off making the popup until the shop first needs it; the shop then
    // keeps that one for later offers.
    o.shop->moreCoinsTemplate = [](Engine::Transform* parent) -> MoreCoinsPopup& {
        return BuildMoreCoins(parent);
    };
    // The casts give the list one element type. Each pointer is dereferenced, so all four boosters
    // must exist by now.
    for (Boost* b : {static_cast<Boost*>(o.undo), static_cast<Boost*>(o.joker), static_cast<Boost*>(o.bomb),
                     static_cast<Boost*>(o.unfreeze)})
        b->inGameShop = o.shop;
}
