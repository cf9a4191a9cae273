/*
 * Runs the start screen from hidden buttons to the first game scene. Either the guest button or
 * the guest flag starts the sequence; without the flag, the button is offered after a delay. The
 * loading bar then fills in two chained steps of 1.5 and 2 seconds, and the end of the second
 * picks the scene from the saved progress.
 */
#include "persistence/splash_screen_controller.h"

#include "core/ui_manager.h"
#include "persistence/loading_screen.h"
#include "persistence/save_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/services/log.h"
#include "shell/settings.h"

using Orvane::Services::Log;

void SplashScreenController::Awake() {
    if (buttonsRect) buttonsRect->transform().localScale = {0, 0, 1};
    if (loadingBarImage) loadingBarImage->fillAmount = 0;
    if (loadingFrameImage) loadingFrameImage->SetActive(false);
}

void SplashScreenController::Start() {
    if (guestButton)
        guestButton->onClick.Subscribe(GetLifetime(), [this] {
            _forceStart = true;
            StartGame();
        });
    Settings::RestoreState();
    if (startAsGuest) {
        _forceStart = true;
        StartGame();
        return;
    }
    // No remembered sign-in can be there yet: after the wait the guest path is offered.
    Engine::Tween::DelayedCall(TimeoutDelay, GetLifetime(), [this] {
        // StartGame may have run during the wait, and showing the buttons then would bring back
        // what it has hidden.
        if (!_started) SetButtons(true);
    });
}

void SplashScreenController::OnDestroy() {
    _buttonsTween.Kill();
    _fillTween.Kill();
}

void SplashScreenController::SetButtons(bool shown) {
    _buttonsShown = shown;
    if (guestButton) guestButton->interactable = shown;
    if (!buttonsRect) return;
    // The old animation is stopped first so that two tweens do not drive the same scale.
    _buttonsTween.Kill();
    _buttonsTween = Engine::Tween::Scale(buttonsRect->transform(), shown ? 1.f : 0.f, shown ? 0.3f : 0.5f)
                        .SetLink(GetLifetime());
}

void SplashScreenController::StartGame() {
    // A second click or call must not restart the bar.
    if (_started) return;
    _started = true;
    Log::Info("Starting Game!");
    SetButtons(false);
    if (loadingFrameImage) loadingFrameImage->SetActive(true);
    Fill(0.75f, FirstFillSeconds, Engine::Ease::InOutQuint, &SplashScreenController::FinishFill);
}

void SplashScreenController::Fill(float to, float seconds, Engine::Ease ease,
                                  void (SplashScreenController::*then)()) {
    _fillTween.Kill();
    // The getter reads the bar itself, so the second step carries on from 0.75. Without an image
    // the setter does nothing, but the tween still leads to the next step.
    _fillTween = Engine::Tween::To(
                     GetLifetime(), [this] { return loadingBarImage ? loadingBarImage->fillAmount : 0.f; },
                     [this](float v) {
                         if (loadingBarImage) loadingBarImage->fillAmount = v;
                     },
                     to, seconds)
                     .SetEase(ease)
                     .OnComplete(GetLifetime(), [this, then] { (this->*then)(); });
}

// The cloud read is not waited for: there is no sign-in to read for until the cloud arrives.
void SplashScreenController::FinishFill() {
    Fill(1.f, LastFillSeconds, Engine::Ease::OutQuad, &SplashScreenController::OpenFirstScene);
}

void SplashScreenController::OpenFirstScene() {
    if (!loadingScreen) return;
    const int unlocked = save ? save->playerData.progressData.unlockedLevel : 0;
    // Winning level 0 raises the unlocked level to 1, so 0 means it has not been won; a missing
    // save counts the same.
    if (unlocked != 0) {
        loadingScreen->LoadScene(GameScene::QuestMap);
        return;
    }
    // A player who has not won the first level plays it at once, resuming it when it is in progress.
    UIManager::LevelToLoad = 0;
    UIManager::Replay = false;
    // A snapshot of some other level must not be loaded into level 0.
    UIManager::LoadFromSave = save && save->SaveData().SaveAvailable() && save->playerData.savedLevel == 0;
    loadingScreen->LoadScene(GameScene::Game);
}
