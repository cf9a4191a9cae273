/*
 * Fills and slides the dialog of a lost level. Awake and Start prepare the added-cards label and
 * the two fonts, Setup writes the attempt's data and styles the continue button, and Show and Hide
 * move the body. Setup copies the fonts into the texts, so a later change of enabledMaterial or
 * disabledMaterial has no effect on them until Setup runs again.
 */
#include "progression/lost_popup.h"

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "progression/popup_ui.h"
#include "progression/popup_underlay.h"
#include "shell/rect_extensions.h"

void LostPopup::Awake() {
    // With AddedCards at 5 the label reads "+5".
    if (addCardsText) addCardsText->text = PopupUI::Format("+{0}", std::to_string(AddedCards));
}

void LostPopup::Start() {
    ViewportHandler::OnOrientationChange.Subscribe(
        GetLifetime(), [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
    // The current value is passed as the fallback, so a font set by the designer stays when the
    // term is missing.
    enabledMaterial = PopupUI::Term("Fonts/PrimOrangeMat", enabledMaterial);
    disabledMaterial = PopupUI::Term("Fonts/PrimGreyLargeMat", disabledMaterial);
}

void LostPopup::Setup(std::int32_t coinsCollected, const std::string& levelSprite, std::int32_t price,
                      bool isContinueAvailable) {
    if (coinsNumber) coinsNumber->text = std::to_string(coinsCollected);
    // The same flag drives interactable and the sprites and fonts below, so a button that can't be
    // pressed also looks disabled.
    if (continueButton) continueButton->interactable = isContinueAvailable;
    if (levelIcon) levelIcon->spriteName = levelSprite;
    if (priceText) priceText->text = std::to_string(price);
    const bool on = isContinueAvailable;
    if (continueBG) continueBG->spriteName = on ? enabledContinueBGSprite : disabledContinueBGSprite;
    if (videoImage) videoImage->spriteName = on ? enabledVideoSprite : disabledVideoSprite;
    if (cardImage) cardImage->spriteName = on ? enabledCardSprite : disabledCardSprite;
    for (Engine::Text* text : {continueButtonText, addCardsText})
        if (text) text->font = on ? enabledMaterial : disabledMaterial;
}

void LostPopup::Show(std::int32_t levelID) {
    if (underlay) underlay->Show();
    SetLevelText(levelID + 1);
    // The canvas has to be on before the slide starts, or the body would move in unseen.
    ChangePopupState(true);
    if (character) character->SetActive(true);
    ShowTween().OnComplete(GetLifetime(), [this] {
        // The price box waits for the body to arrive, while Hide switches it off at once, before
        // the slide out has finished.
        if (nextLevelBox) nextLevelBox->SetActive(true);
    });
}

void LostPopup::Hide() {
    if (underlay) underlay->Hide();
    Engine::RectTransform* body = popup;
    HideTween().OnComplete(GetLifetime(), [this, body] {
        // Parks the body one height above its frame, where the next Show starts its slide.
        if (body) body->SetAnchors({0, 1}, {1, 2});
        isVisible = false;
        if (character) character->SetActive(false);
        ChangePopupState(false);
    });
    if (nextLevelBox) nextLevelBox->SetActive(false);
}

void LostPopup::OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) {
    FitFrameToOrientation(newOrientation == ViewportHandler::OrientationEnum::Landscape, LandscapeInset,
                          LandscapeScale);
}
