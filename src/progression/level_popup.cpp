/*
 * Fills and shows the popup that describes a level before it is played. Setup counts the cards,
 * picks the header and writes the rows and the price; Show then sets the banner number and slides
 * the body in. The close button and the back input both end in Hide, which slides the body out and
 * switches the canvas off when the slide completes.
 */
#include "progression/level_popup.h"

#include "core/level_definition.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "platform/engine/transform.h"
#include "progression/popup_ui.h"

using PopupUI::Term;

void LevelPopup::Start() {
    if (closeButton) closeButton->onClick.Subscribe(GetLifetime(), [this] { Hide(); });
    // The back event is raised whether or not this popup is up, hence the isVisible check.
    Engine::InputSystem::Get().onBack.Subscribe(GetLifetime(), [this] {
        if (isVisible) Hide();
    });
}

void LevelPopup::Row(Engine::Text* row, bool shown, int amount) {
    if (!row) return;
    // The amount sits under the row's icon; the row is the icon with its amount.
    Engine::Transform* icon = row->transform().parent();
    (icon ? icon->gameObject() : row->gameObject()).SetActive(shown);
    row->text = "x" + std::to_string(amount);
}

void LevelPopup::Setup(const LevelDefinition& level, std::int32_t number, std::int32_t price) {
    _lastPrice = price;
    _level = number;
    int frozen = 0;
    int locks = 0;
    for (const CardData& card : level.cards) {
        // A card that is both frozen and locked counts as frozen.
        if (card.isFrozen)
            ++frozen;
        else if (card.lockStatus == CardLockStatus::Lock)
            ++locks;
    }
    _header = Term("LevelPopup/NormalHeader", "Clear the peaks");
    _sub = Term("LevelPopup/NormalSub", "Play every card on the board");
    // Hard wins over freeze when a level is both; hasKeys does not change the header.
    if (level.isLevelHard)
        _header = Term("LevelPopup/HardHeader", "Hard level");
    else if (level.hasFreeze)
        _header = Term("LevelPopup/FrozenHeader", "Frozen cards");
    if (contentHeader) contentHeader->text = _header + ":";
    if (contentText) contentText->text = _sub + "!";
    const int cards = static_cast<int>(level.cards.size());
    // With freeze on, 30 cards of which 4 are frozen give x26 here and x4 in the freeze row.
    // Locked cards stay in this count as well as in their own row.
    Row(standardRow, true, level.hasFreeze ? cards - frozen : cards);
    Row(freezeRow, level.hasFreeze, frozen);
    Row(lockRow, level.hasKeys, locks);
    if (priceText) priceText->text = std::to_string(price);
    if (priceBox) priceBox->SetActive(price != 0);
}

void LevelPopup::Show(std::int32_t levelID) {
    if (isVisible) return;
    // Level ids start at 0 and the banner at 1, so id 0 reads as level 1.
    SetLevelText(levelID + 1);
    ChangePopupState(true);
    if (underlay) underlay->Show();
    ShowTween();
}

void LevelPopup::Hide() {
    if (!isVisible) return;
    if (underlay) underlay->Hide();
    Engine::RectTransform* body = popup;
    HideTween().OnComplete(GetLifetime(), [this, body] {
        if (body) body->SetAnchors({0, 1}, {1, 2});
        ChangePopupState(false);
    });
    // Raised without waiting for the slide to complete.
    OnPopupClosed.Raise();
}
