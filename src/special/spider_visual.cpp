/*
 * Turns the controller's calls into tweens of the spider's picture and reports back through a
 * callback when one ends. _tween holds the one running animation, so starting another or resetting
 * replaces it. currentAnim and _shown say what is on screen and decide whether a tap gets a
 * reaction.
 */
#include "special/spider_visual.h"

#include "core/board_ports.h"
#include "core/game_manager.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

const std::map<SpiderAnimation, std::string>& SpiderVisual::AnimationNames() {
    static const std::map<SpiderAnimation, std::string> names = {{SpiderAnimation::Show, "1.In"},
                                                                 {SpiderAnimation::Hide, "4.Out"},
                                                                 {SpiderAnimation::Idle, "2.Idle"},
                                                                 {SpiderAnimation::Action, "3.Action"},
                                                                 {SpiderAnimation::Touch, "Touch_action"}};
    return names;
}

float SpiderVisual::Duration(SpiderAnimation anim) {
    switch (anim) {
        case SpiderAnimation::Show:
            return 0.6f;
        case SpiderAnimation::Hide:
            return 0.4f;
        case SpiderAnimation::Idle:
            return 2.f;
        case SpiderAnimation::Action:
            return 0.9f;
        case SpiderAnimation::Touch:
            return 0.5f;
    }
    return 0.5f;
}

void SpiderVisual::Awake() {
    ResetVisual();
    if (spiderButton) spiderButton->onClick.Subscribe(GetLifetime(), [this] { TouchAction(); });
}

void SpiderVisual::OnDestroy() {
    _tween.Kill(false);
}

std::string SpiderVisual::Playing() const {
    // at() throws for an animation missing from AnimationNames, so a new enum value needs a name
    // there too.
    return _shown ? AnimationNames().at(currentAnim) : std::string();
}

void SpiderVisual::Pose(SpiderAnimation anim) {
    if (!spider) return;
    Engine::Transform& t = spider->transform();
    // Back to rest first: the animation just replaced may have left the picture half scaled.
    t.localScale = Engine::Vector3::One();
    t.localRotation = 0;
    switch (anim) {
        case SpiderAnimation::Show:
            t.localScale = {0.2f, 0.2f, 1};
            _tween = Engine::Tween::Scale(t, 1.f, Duration(anim)).SetEase(Engine::Ease::OutBack);
            break;
        case SpiderAnimation::Hide:
            _tween = Engine::Tween::Scale(t, 0.f, Duration(anim)).SetEase(Engine::Ease::InBack);
            break;
        case SpiderAnimation::Action:
            _tween = Engine::Tween::PunchScale(t, {0.25f, -0.15f, 0}, Duration(anim), 4);
            break;
        case SpiderAnimation::Touch:
            _tween = Engine::Tween::PunchScale(t, {-0.15f, 0.2f, 0}, Duration(anim), 6);
            break;
        case SpiderAnimation::Idle:
            break;  // at rest: nothing moves, so a waiting board costs no frames
    }
}

void SpiderVisual::PlayAnimation(SpiderAnimation anim, bool loop, std::function<void()> onComplete) {
    _tween.Kill(false);
    currentAnim = anim;
    // Hide counts as gone from its start, though the body stays active until the tween ends.
    _shown = anim != SpiderAnimation::Hide;
    if (spider) spider->SetActive(true);
    Pose(anim);
    if (anim == SpiderAnimation::Action) PlayActionSound();
    if (loop) return;  // a loop never completes
    Engine::GameObject* body = spider;
    // Idle and a missing spider give no tween, so a plain delay of the same length stands in: Show
    // without a picture still calls back after 0.6 seconds, and the controller's opening goes on.
    _tween = _tween.IsActive() ? _tween : Engine::Tween::DelayedCall(Duration(anim), GetLifetime(), {});
    _tween.OnComplete(GetLifetime(), [anim, body, onComplete = std::move(onComplete)] {
        if (anim == SpiderAnimation::Hide && body) body->SetActive(false);
        if (onComplete) onComplete();
    });
}

// Showing only activates the object; after a reset its scale is still 0, so nothing is seen until
// PlayAnimation poses it.
void SpiderVisual::SetVisual(bool status) {
    if (spider) spider->SetActive(status);
    if (!status) ResetVisual();
}

void SpiderVisual::ResetVisual() {
    _tween.Kill(false);
    currentAnim = SpiderAnimation::Hide;
    _shown = false;
    if (spider) {
        spider->transform().localScale = {0, 0, 1};
        spider->SetActive(false);
    }
}

void SpiderVisual::TouchAction() {
    // currentAnim is Touch while the spider reacts, so further taps do nothing until Idle returns
    // after 0.5 seconds.
    if (currentAnim != SpiderAnimation::Idle || !_shown || GameManager::GameState() != GameState::Playing)
        return;
    BoardPorts::PlaySFX(touchClip);
    PlayAnimation(SpiderAnimation::Touch, false, [this] { PlayAnimation(SpiderAnimation::Idle, true); });
}

void SpiderVisual::PlayActionSound() {
    BoardPorts::PlaySFX(actionClip);
}
