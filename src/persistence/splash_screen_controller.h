#pragma once
#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace Engine {
class Button;
class GameObject;
class Image;
}  // namespace Engine
class LoadingScreen;
class SaveController;

// The first scene: it waits briefly for a remembered sign-in, else offers the guest path, fills
// the loading bar and opens the quest map, or level 0 for a player who has not won it yet.
class SplashScreenController : public Engine::Component {
public:
    static constexpr float TimeoutDelay = 1.5f;  // waiting for a remembered sign-in
    static constexpr float FirstFillSeconds = 1.5f;
    static constexpr float LastFillSeconds = 2.f;

    // Designer-set.
    Engine::Image* loadingBarImage = nullptr;  // filled 0 to 1
    Engine::GameObject* loadingFrameImage = nullptr;
    Engine::GameObject* buttonsRect = nullptr;  // the sign-in buttons' container
    Engine::Button* guestButton = nullptr;
    LoadingScreen* loadingScreen = nullptr;
    SaveController* save = nullptr;
    bool startAsGuest = false;  // the guest path taken at once (demos, screenshots)

    void StartGame();
    bool ButtonsShown() const { return _buttonsShown; }
    bool Started() const { return _started; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetButtons(bool shown);
    void Fill(float to, float seconds, Engine::Ease ease, void (SplashScreenController::*then)());
    void FinishFill();
    void OpenFirstScene();

    bool _forceStart = false;
    bool _started = false;
    bool _buttonsShown = false;
    Engine::Tween _buttonsTween;
    Engine::Tween _fillTween;
};
