/*
 * Turns presses on the map into a level start. A pin press or the play button picks the active
 * pin, and then either a saved game loads at once or the level popup opens, whose play button goes
 * through Play. Both paths fill the static fields of UIManager first and end in TryLoadGameScene,
 * which checks the price and loads the scene. While the walk after a win runs, `_animationHold`
 * blocks pin presses.
 */
#include "progression/quest_map_ui_controller.h"

#include <string>

#include "core/level_definition.h"
#include "core/level_flow_ports.h"
#include "core/ui_manager.h"
#include "persistence/loading_screen.h"
#include "persistence/save_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "progression/level_pin.h"
#include "progression/level_popup.h"

void QuestMapUIController::Start() {
    if (playButton) playButton->onClick.Subscribe(GetLifetime(), [this] { ShowPopup(); });
    if (levelPopup) {
        if (levelPopup->playButton)
            levelPopup->playButton->onClick.Subscribe(GetLifetime(), [this] { Play(); });
        // Closing the popup drops the pin chosen by hand, so the play button offers the default
        // pin again.
        levelPopup->OnPopupClosed.Subscribe(GetLifetime(), [this] {
            if (_defaultActiveLevel) _activeLevel = _defaultActiveLevel;
        });
    }
}

void QuestMapUIController::OnDestroy() {
    _walk.Kill();
}

// True only when a save exists and belongs to this very level; a save of another level does not
// count.
bool QuestMapUIController::SavedLevel(std::int32_t level) const {
    return save && save->SaveData().SaveAvailable() && save->playerData.savedLevel == level;
}

// Both rects copy the pin's anchored position, so they need the same anchoring as the pins. A pin
// at (300, 630) puts the character at (185, 700).
void QuestMapUIController::PlaceCharacter(LevelPin& pin) {
    auto* at = pin.gameObject().GetComponent<Engine::RectTransform>();
    if (!at) return;
    if (pinHighlight) pinHighlight->anchoredPosition = at->anchoredPosition;
    if (characterRect) characterRect->anchoredPosition = at->anchoredPosition + CharacterOffset;
}

// Level ids count from zero: id 0 reads "Level 1".
void QuestMapUIController::SetPlayText(std::int32_t level) {
    if (playButtonText) playButtonText->text = "Level " + std::to_string(level + 1);
}

void QuestMapUIController::SetDefaultActiveLevel(LevelPin& pin) {
    _activeLevel = &pin;
    _defaultActiveLevel = &pin;
    pin.SetPin(pin.levelObject && pin.levelObject->isLevelHard ? "PinHard" : "PinActive");
    PlaceCharacter(pin);
    SetPlayText(pin.levelID);
}

// The text and the active pin switch to the new level at once, while the character starts at the
// old pin and walks over.
void QuestMapUIController::SetLevelPinComplete(LevelPin& lastPin, LevelPin& currentPin) {
    _animationHold = true;
    _activeLevel = &currentPin;
    PlaceCharacter(lastPin);
    SetPlayText(currentPin.levelID);
    auto* to = currentPin.gameObject().GetComponent<Engine::RectTransform>();
    if (!characterRect || !to) {
        _animationHold = false;
        return;
    }
    const Engine::Vector2 end = to->anchoredPosition;
    // The tween moves the character; the highlight follows with the offset taken off again, so it
    // ends exactly on the pin.
    _walk = Engine::Tween::To(
                GetLifetime(), [this] { return characterRect->anchoredPosition; },
                [this](Engine::Vector2 p) {
                    characterRect->anchoredPosition = p;
                    if (pinHighlight) pinHighlight->anchoredPosition = p - CharacterOffset;
                },
                end + CharacterOffset, WalkSeconds)
                .SetEase(Engine::Ease::InOutSine)
                .OnComplete(GetLifetime(), [this, &currentPin] {
                    currentPin.SetPin(currentPin.levelObject && currentPin.levelObject->isLevelHard
                                          ? "PinHard"
                                          : "PinActive");
                    // Released before LevelPinClicked below, which returns at once while the hold
                    // is set.
                    _animationHold = false;
                    UIManager::LevelToLoad = currentPin.levelID;
                    if (levelPopup && !levelPopup->isVisible) LevelPinClicked(currentPin);
                });
}

void QuestMapUIController::LevelPinClicked(LevelPin& pin) {
    if (_animationHold || !pin.Unlocked()) return;
    _activeLevel = &pin;
    if (SavedLevel(pin.levelID)) {
        UIManager::LevelToLoad = pin.levelID;
        UIManager::LoadFromSave = true;
        UIManager::Replay = save && save->playerData.progressData.Replay(pin.levelID);
        TryLoadGameScene();
        return;
    }
    ShowPopup();
}

void QuestMapUIController::ShowPopup() {
    if (!_activeLevel || !_activeLevel->levelObject) return;
    const std::int32_t level = _activeLevel->levelID;
    // A saved level skips the popup. LevelPinClicked makes the same check and loads it, so the two
    // do not call each other in a loop.
    if (SavedLevel(level)) {
        LevelPinClicked(*_activeLevel);
        return;
    }
    if (!levelPopup) return;
    const std::int32_t price = inGameShop ? inGameShop->GetPrice(*_activeLevel->levelObject, level) : 0;
    levelPopup->Setup(*_activeLevel->levelObject, level, price);
    levelPopup->Show(level);
}

void QuestMapUIController::Play() {
    if (!_activeLevel) return;
    const std::int32_t level = _activeLevel->levelID;
    UIManager::LevelToLoad = level;
    UIManager::LoadFromSave = SavedLevel(level);
    UIManager::Replay = save && save->playerData.progressData.Replay(level);
    TryLoadGameScene();
}

// Callers set LevelToLoad, LoadFromSave and Replay beforehand. `_loading` stays set once a load
// begins, so a second press does nothing.
void QuestMapUIController::TryLoadGameScene() {
    if (_loading || !loadingScreen) return;
    _loading = true;
    // A saved game is resumed without a price check.
    if (!UIManager::LoadFromSave && inGameShop && _activeLevel && _activeLevel->levelObject) {
        LevelPin& chosen = *_activeLevel;
        const std::int32_t price = inGameShop->GetPrice(*chosen.levelObject, chosen.levelID);
        if (!inGameShop->CanPurchase(price, false, nullptr, "levels")) {
            // Short of coins: the offer opens, and once it pays the chosen pin is tried again.
            if (levelPopup) levelPopup->Hide();
            // Cleared so that the retry after the offer, or another press, can get through.
            _loading = false;
            inGameShop->ShowMoreCoins(
                [this, life = GetLifetime(), &chosen] {
                    // The offer may pay after this controller is gone, so its lifetime is checked
                    // before `this` is used.
                    if (life.Alive()) LevelPinClicked(chosen);
                },
                nullptr);
            return;
        }
    }
    loadingScreen->LoadScene(GameScene::Game);
}
