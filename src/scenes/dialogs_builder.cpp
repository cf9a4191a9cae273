/*
 * Builds the level-end, quit and alert dialogs and the character's notice box, all under one
 * "Popups" root. Each dialog gets its shell from MakeHeldDialog, and its builder then fills the
 * panel and stores every changeable part in the popup's fields. BuildDialogs links the results to
 * GamePopup, the unfreeze booster and the scene struct. It reads the boosters' canvas and the
 * unfreeze booster from that struct, so the booster bar has to be built first.
 */
#include "scenes/dialogs_builder.h"

#include "core/game_manager.h"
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
#include "progression/notification_box.h"
#include "progression/popup_animator.h"
#include "progression/popup_star.h"
#include "progression/popup_ui.h"
#include "progression/popup_underlay.h"
#include "progression/quit_popup.h"
#include "progression/rays_spinner.h"
#include "scenes/dialog_frame.h"
#include "scenes/game_scene.h"
#include "scenes/scene_roots.h"
#include "special/unfreeze_booster.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using PopupUI::MakeButton;
using PopupUI::MakeImage;
using PopupUI::MakeNode;
using PopupUI::MakeText;

constexpr int NoticeOrder = 40;  // over the boosters, under the dialogs

// Numbers start at "0" and the next level icon has no sprite yet; both are placeholders reached
// through the popup's fields.
CompletePopup& BuildComplete(Engine::Transform& parent) {
    // The binding named popup refers to the component on the holder object, not to a local copy,
    // so returning it by reference is valid after this function ends. The same holds in the other
    // builders.
    auto [popup, d] = MakeHeldDialog<CompletePopup>(&parent, "CompletePopup", PopupsOrder, {900, 1200});
    popup.starsAnimator = &popup.gameObject().AddComponent<PopupAnimator>();
    Engine::Transform& p = *d.panel;
    GameObject& starsRow = MakeNode("Stars", p, {0.5f, 1}, {0.5f, 1}, {600, 200}, {0, -200});
    // Centres come out at x -190, 0 and 190, with the middle star raised by 30. The index also
    // picks the slot in popup.stars, so the stars are stored from left to right.
    for (int i = 0; i < 3; ++i) {
        GameObject& starObj =
            MakeNode("Star" + std::to_string(i + 1), starsRow.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                     {160, 160}, {static_cast<float>(i - 1) * 190.f, i == 1 ? 30.f : 0.f});
        // The full star is the object's own image, while the empty one is a child stretched over
        // it and therefore drawn on top.
        auto& full = starObj.AddComponent<Engine::Image>();
        full.spriteName = "StarFull";
        auto& star = starObj.AddComponent<PopupStar>();
        star.full = &full;
        star.rays =
            &MakeImage("Rays", starObj.transform(), "StarRays", {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 260})
                 .gameObject()
                 .AddComponent<RaysSpinner>();
        star.empty = &MakeImage("Empty", starObj.transform(), "StarEmpty", {0, 0}, {1, 1}).gameObject();
        star.ps1 = &MakeNode("Sparkles1", starObj.transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
        star.ps2 = &MakeNode("Sparkles2", starObj.transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
        popup.stars[static_cast<std::size_t>(i)] = &star;
    }
    // Both boxes have the same place and size, so they overlap if shown together. The reward
    // numbers hang in the normal box alone and vanish with it.
    popup.normalBox = &MakeNode("NormalBox", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 360});
    popup.replayBox = &MakeNode("ReplayBox", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 360});
    Engine::Transform& box = popup.normalBox->transform();
    // Each row spans the box's width and is 80 high, so centres at -40, -120 and -200 stack
    // without gaps. The total at -290 leaves a gap of 10. The full width matters: DressDialogs
    // copies each rect for a caption at its left and aligns the number right.
    popup.levelRewardNumber = &MakeText("LevelRewardNumber", box, "0", {0, 1}, {1, 1}, {0, 80}, {0, -40});
    popup.starsRewardNumber = &MakeText("StarsRewardNumber", box, "0", {0, 1}, {1, 1}, {0, 80}, {0, -120});
    popup.coinsCollectedNumber =
        &MakeText("CoinsCollectedNumber", box, "0", {0, 1}, {1, 1}, {0, 80}, {0, -200});
    popup.totalNumber = &MakeText("TotalNumber", box, "0", {0, 1}, {1, 1}, {0, 80}, {0, -290}, 56);
    popup.nextLevelIcon = &MakeImage("NextLevelIcon", p, "", {0.5f, 0}, {0.5f, 0}, {200, 200}, {0, 330});
    popup.character =
        &MakeImage("Character", p, "Character", {0, 0}, {0, 0}, {200, 220}, {170, 330}).gameObject();
    // Hangs on the canvas instead of the panel, so it covers the whole screen and does not move
    // with the sliding body.
    popup.confetti = &MakeNode("Confetti", d.canvas->transform(), {0, 0}, {1, 1});
    popup.replayButton = &MakeButton("ReplayButton", p, "Replay", {-200, -480}, {320, 130}, "ButtonBlue");
    popup.continueButton = &MakeButton("ContinueButton", p, "Continue", {200, -480}, {320, 130});
    popup.continueButtonAnimation = &popup.continueButton->gameObject().AddComponent<ButtonAnimation>();
    return popup;
}

// The reason line is fixed text and is not kept; the icon, coins, price and card count are stored
// in the popup because their content is not known here.
LostPopup& BuildLost(Engine::Transform& parent) {
    auto [popup, d] = MakeHeldDialog<LostPopup>(&parent, "LostPopup", PopupsOrder, {900, 1200});
    Engine::Transform& p = *d.panel;
    popup.levelIcon = &MakeImage("LevelIcon", p, "", {0.5f, 1}, {0.5f, 1}, {300, 300}, {0, -260});
    popup.coinsNumber = &MakeText("CoinsNumber", p, "0", {0.5f, 0.5f}, {0.5f, 0.5f}, {560, 80}, {0, 40});
    MakeText("Reason", p, "Out of moves: no card fits and the stock is empty", {0.5f, 0.5f}, {0.5f, 0.5f},
             {800, 70}, {0, -60}, 32);
    popup.character =
        &MakeImage("Character", p, "CharacterSad", {0.5f, 1}, {0.5f, 1}, {200, 220}, {-290, -260})
             .gameObject();
    // The button's own caption stays empty because it carries separate parts: the video icon on
    // the left, a text in the middle, and the cards icon with its count on the right.
    popup.continueButton = &MakeButton("ContinueButton", p, "", {0, -200}, {520, 140});
    Engine::Transform& cont = popup.continueButton->transform();
    popup.continueBG = cont.gameObject().GetComponent<Engine::Image>();
    popup.videoImage = &MakeImage("VideoIcon", cont, "VideoIcon", {0, 0.5f}, {0, 0.5f}, {90, 90}, {70, 0});
    popup.cardImage = &MakeImage("CardsIcon", cont, "CardsIcon", {1, 0.5f}, {1, 0.5f}, {90, 90}, {-110, 0});
    popup.addCardsText = &MakeText("AddCardsText", cont, "", {1, 0.5f}, {1, 0.5f}, {90, 60}, {-40, 0});
    popup.continueButtonText =
        &MakeText("ContinueText", cont, "Continue", {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 80});
    popup.retryButton = &MakeButton("RetryButton", p, "Retry", {140, -400}, {380, 130}, "ButtonBlue");
    Engine::Image& price = MakeImage("PriceBox", popup.retryButton->transform(), "PriceTag", {0.5f, 0},
                                     {0.5f, 0}, {160, 50}, {0, -20});
    // Despite the field's name, this is the price tag hanging from the retry button. It starts
    // hidden, and its text is a child, so both appear together.
    popup.nextLevelBox = &price.gameObject();
    popup.priceText = &MakeText("PriceText", price.transform(), "", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 32);
    popup.nextLevelBox->SetActive(false);
    popup.homeButton = &MakeButton("HomeButton", p, "", {-250, -400}, {130, 130}, "ButtonHome");
    return popup;
}

// The close button's centre lies 40 and 30 inside the upper right corner of the 800 by 700 panel.
QuitPopup& BuildQuit(Engine::Transform& parent) {
    auto [popup, d] = MakeHeldDialog<QuitPopup>(&parent, "QuitPopup", PopupsOrder, {800, 700});
    MakeText("Message", *d.panel, "Leave the level?", {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 200}, {0, 60});
    popup.backButton = &MakeButton("BackButton", *d.panel, "Play on", {-180, -220}, {300, 120});
    popup.quitButton = &MakeButton("QuitButton", *d.panel, "Quit", {180, -220}, {300, 120}, "ButtonRed");
    popup.closeButton = &MakeButton("CloseButton", *d.panel, "", {360, 320}, {90, 90}, "ButtonClose");
    return popup;
}

// Uses the higher order of 70, so a message can appear over a dialog that is already open at 50.
// The message text is empty until someone sets it.
AlertPopup& BuildAlert(Engine::Transform& parent) {
    auto [popup, d] = MakeHeldDialog<AlertPopup>(&parent, "AlertPopup", AlertOrder, {800, 600});
    popup.messageText =
        &MakeText("MessageText", *d.panel, "", {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 260}, {0, 40});
    popup.continueButton = &MakeButton("ContinueButton", *d.panel, "OK", {0, -200}, {300, 120});
    popup.closeButton = &MakeButton("CloseButton", *d.panel, "", {360, 260}, {90, 90}, "ButtonClose");
    // Called last, once the canvas and all fields are in place, so the alert starts out closed.
    popup.ChangePopupState(false);
    return popup;
}

// The character in the lower right corner with her speech box beside her.
NotificationBox& BuildNotice(Engine::Transform& parent) {
    GameObject& canvasObj = PopupUI::MakeCanvas("NotificationBox", &parent, NoticeOrder);
    auto& box = canvasObj.AddComponent<NotificationBox>();
    Engine::Image& character =
        MakeImage("Character", canvasObj.transform(), "Character", {1, 0}, {1, 0}, {220, 270}, {-130, 300});
    // The character stands over the playing area, so she must let taps through.
    character.raycastTarget = false;
    box.characterAnim = &character.gameObject();
    // The bubble covers 240 to 800 from the right edge and the character 20 to 240, so they touch
    // without overlapping.
    Engine::Image& bubble =
        MakeImage("Box", canvasObj.transform(), "SpeechBox", {1, 0}, {1, 0}, {560, 220}, {-520, 420});
    box.boxRect = &bubble.transform();
    // Only the bubble is switched off; the character stays visible while there is nothing to say.
    bubble.gameObject().SetActive(false);
    // Stretched over the bubble but 60 narrower and 50 lower, which leaves 500 by 170 for the
    // text.
    box.notificationText = &MakeText("Text", bubble.transform(), "", {0, 0}, {1, 1}, {-60, -50}, {0, 0}, 34);
    box.button = &MakeButton("CloseButton", bubble.transform(), "", {250, 90}, {70, 70}, "ButtonClose");
    return box;
}

}  // namespace

// Returns the root so that the caller can attach further popups to the same object.
GameObject& BuildDialogs(GameSceneObjects& s, SceneRoots& roots) {
    BoostSceneObjects& o = s.boost;
    GameObject& popups = roots.Root("Popups");
    o.gamePopup = &popups.AddComponent<GamePopup>();
    o.complete = &BuildComplete(popups.transform());
    o.lost = &BuildLost(popups.transform());
    o.quit = &BuildQuit(popups.transform());
    o.quit->ChangePopupState(false);
    o.alert = &BuildAlert(popups.transform());
    o.gamePopup->completedPopup = o.complete;
    o.gamePopup->lostPopup = o.lost;
    // Copies the canvas pointer as it is now; building the boosters later would leave a null in
    // this list.
    o.gamePopup->uiCanvases = {o.boostersCanvas};
    o.notice = &BuildNotice(popups.transform());
    // The booster is optional here, but it was built before the notice box existed, so this is
    // where the two get linked.
    if (o.unfreeze) o.unfreeze->notification = o.notice;

    // The quit popup's back button returns to the level.
    Engine::Lifetime life = o.quit->GetLifetime();
    // A plain pointer is captured because the handler runs long after this function's locals are
    // gone. The subscription uses the popup's own lifetime, so it ends together with that
    // pointer's target.
    QuitPopup* quit = o.quit;
    o.quit->backButton->onClick.Subscribe(life, [quit] {
        quit->Hide();
        GameManager::SetGameState(GameState::Playing);
    });
    return popups;
}
