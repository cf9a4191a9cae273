/*
 * Connects the two level-end dialogs with the level driver in both directions. Awake turns button
 * clicks into events and Start hides both dialogs; later calls from the driver fill a dialog,
 * switch the game's canvases off and show it. A loss is shown after a delay by a coroutine, whose
 * handle _pending also tells LostPending that the dialog is still to come. Either dialog may be
 * unset, and the entry points check for that.
 */
#include "progression/game_popup.h"

#include "core/level_definition.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "progression/complete_popup.h"
#include "progression/lost_popup.h"

void GamePopup::Awake() {
    Engine::Lifetime life = GetLifetime();
    if (completedPopup) {
        if (auto* b = completedPopup->continueButton)
            b->onClick.Subscribe(life, [this] { OnNextPressed.Raise(); });
        if (auto* b = completedPopup->replayButton)
            b->onClick.Subscribe(life, [this] { ReplayPressed(Source::Complete); });
    }
    if (lostPopup) {
        if (auto* b = lostPopup->retryButton)
            b->onClick.Subscribe(life, [this] { ReplayPressed(Source::Lost); });
        if (auto* b = lostPopup->continueButton)
            b->onClick.Subscribe(life, [this] { OnContinuePressed.Raise(); });
        if (auto* b = lostPopup->homeButton) b->onClick.Subscribe(life, [this] { OnNextPressed.Raise(); });
    }
}

void GamePopup::Start() {
    if (completedPopup) completedPopup->ChangePopupState(false);
    if (lostPopup) lostPopup->ChangePopupState(false);
}

void GamePopup::ReplayPressed(Source from) {
    // Stored before the event goes out, so a listener that refuses the replay at once and calls
    // ShowReplaySource is sent to the right dialog.
    _replaySource = from;
    OnReplayPressed.Raise();
}

void GamePopup::ChangeCanvases(bool state) {
    for (Engine::Canvas* canvas : uiCanvases)
        if (canvas) canvas->SetEnabled(state);
}

void GamePopup::LevelCompleted(std::int32_t levelID, const LevelResult& result, std::int32_t starsAmount,
                               const LevelDefinition* nextLevel) {
    if (!completedPopup) return;
    completedPopup->Setup(starsAmount, result.starsReward(), result.levelReward, result.coinsEarned,
                          result.totalCoins(), nextLevel);
    ChangeCanvases(false);
    completedPopup->Show(levelID);
}

void GamePopup::LevelLost(std::int32_t levelID, std::int32_t coinsCollected, const LevelDefinition& level,
                          bool isContinueAvailable, std::function<void()> onShown) {
    if (!lostPopup) return;
    lostPopup->Setup(coinsCollected, level.levelIcon, level.price, isContinueAvailable);
    // A second loss reported during the delay replaces the first, so its level and callback are
    // the ones used.
    StopCoroutine(_pending);
    _pending = StartCoroutine(ShowLostLater(levelID, std::move(onShown)));
}

Engine::Routine GamePopup::ShowLostLater(std::int32_t levelID, std::function<void()> onShown) {
    co_await Engine::WaitForSeconds{lostShowDelay};
    // Cleared before onShown runs, so LostPending is already false inside the callback. The
    // callback comes before the canvases go off and the dialog opens.
    _pending = {};
    if (onShown) onShown();
    ChangeCanvases(false);
    lostPopup->Show(levelID);
}

void GamePopup::HideLevelLost(std::function<void()> onHidden) {
    ChangeCanvases(true);
    if (!lostPopup) {
        // With no dialog there is no slide to wait for, but the caller still gets its callback.
        if (onHidden) onHidden();
        return;
    }
    lostPopup->Hide();
    // Hide has just started the slide; the coroutine checks Sliding frame by frame and calls
    // onHidden once it ends.
    StartCoroutine(WhenLostHidden(std::move(onHidden)));
}

Engine::Routine GamePopup::WhenLostHidden(std::function<void()> onHidden) {
    while (lostPopup->Sliding()) co_await Engine::NextFrame{};
    if (onHidden) onHidden();
}

void GamePopup::ShowLevelLost(std::int32_t levelID) {
    if (!lostPopup) return;
    ChangeCanvases(false);
    lostPopup->Show(levelID);
}

// A replay that was not paid for goes back to the dialog it was asked from: after a win that
// is the complete popup, not the lost one.
void GamePopup::ShowReplaySource(std::int32_t levelID) {
    if (_replaySource == Source::Complete && completedPopup) {
        ChangeCanvases(false);
        completedPopup->Show(levelID);
        return;
    }
    // Also taken when _replaySource is still None, before any replay was pressed.
    ShowLevelLost(levelID);
}

// Returns None during the lost dialog's delay, because isVisible turns true when the show begins;
// LostPending covers that time.
GamePopup::Source GamePopup::Shown() const {
    if (completedPopup && completedPopup->isVisible) return Source::Complete;
    if (lostPopup && lostPopup->isVisible) return Source::Lost;
    return Source::None;
}
