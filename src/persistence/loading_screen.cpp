/*
 * Runs a scene change as a chain of callbacks: LoadScene starts Close, the finished closing fade
 * calls Activate, the completed load leads to Open, and the finished opening fade clears _loading.
 * Throughout the chain _loading turns away further requests and keeps the canvas active.
 */
#include "persistence/loading_screen.h"

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/services/log.h"
#include "shell/audio_manager.h"

using Orvane::Services::Log;

void LoadingScreen::Awake() {
    if (!ClaimInstance(this)) return;
    SetCurtain(0);
}

void LoadingScreen::OnDestroy() {
    _curtainTween.Kill();
    ReleaseInstance(this);
}

void LoadingScreen::SetCurtain(float alpha) {
    if (curtain) curtain->color.a = alpha;
    // The closing fade can start at alpha 0, so during a load the canvas must stay active even
    // when the curtain is fully transparent.
    if (canvas) canvas->SetActive(alpha > 0 || _loading);
}

void LoadingScreen::LoadScene(GameScene scene) {
    if (_loading) return;
    _loading = true;
    _target = scene;
    Log::Info(std::string("Loading scene ") + SceneNameOf(scene));
    if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic(true);
    Close();
}

// The curtain closes over the old scene while the new one waits, held back, behind it.
void LoadingScreen::Close() {
    _loadPhase = LoadPhase::Close;
    _operation = Engine::World::Current().sceneManager().LoadSceneAsync(SceneNameOf(_target));
    // Holds the new scene back until Activate sets this to true, after the curtain has fully
    // closed.
    _operation->allowSceneActivation = false;
    // Applies the alpha it already has, just to switch the canvas on now that _loading is true.
    SetCurtain(curtain ? curtain->color.a : 0);
    _curtainTween = Engine::Tween::To(
                        GetLifetime(), [this] { return curtain ? curtain->color.a : 1.f; },
                        [this](float a) { SetCurtain(a); }, 1.f, CloseSeconds)
                        .SetUpdate(true)
                        .OnComplete(GetLifetime(), [this] { Activate(); });
}

// Only the old scene's tweens stop: the managers' own (the music's fade, this curtain) play on.
void LoadingScreen::StopSceneTweens() {
    for (const auto& obj : Engine::World::Current().sceneManager().activeScene().objects()) {
        Engine::Tween::KillTarget(*obj);
        for (const auto& component : obj->components()) Engine::Tween::KillTarget(component.get());
    }
}

void LoadingScreen::Activate() {
    StopSceneTweens();
    // Subscribed before activation is allowed, so the completion cannot be missed.
    _operation->completed.Subscribe(GetLifetime(), [this] {
        // One frame for the new scene's objects to start before the curtain opens.
        Engine::Tween::DelayedCall(0, GetLifetime(), [this] { Open(); }).SetUpdate(true);
    });
    _operation->allowSceneActivation = true;
}

void LoadingScreen::Open() {
    _loadPhase = LoadPhase::Open;
    _operation.reset();
    _curtainTween = Engine::Tween::To(
                        GetLifetime(), [this] { return curtain ? curtain->color.a : 0.f; },
                        [this](float a) { SetCurtain(a); }, 0.f, OpenSeconds)
                        .SetUpdate(true)
                        .OnComplete(GetLifetime(), [this] {
                            // Must come before SetCurtain(0), which would otherwise leave the
                            // canvas active.
                            _loading = false;
                            SetCurtain(0);
                        });
    // Raised as the opening fade begins. _loading is still true, so a listener that calls
    // LoadScene from here is ignored.
    OnSceneChanged.Raise(_target);
}
