/*
 * Builds value tweens and delayed calls and hands them to the current TweenManager. The factories
 * make a core and pass it to Start, which gives the manager the owning pointer and the caller a
 * weak handle. Group kills and target queries go straight to the current manager, so they reach
 * only the tweens it holds.
 */
#include "platform/engine/tween.h"

#include "platform/engine/tween_manager.h"
#include "platform/engine/value_tweener.h"

namespace Engine {
namespace {

// A timeline with nothing to set: delayed calls.
class EmptyTween : public detail::TweenCore {
public:
    explicit EmptyTween(float duration) { SetDuration(duration); }

protected:
    // Progress is discarded, but Goto still runs the timeline and fires the callbacks.
    void Apply(float, int) override {}
};

template <typename T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    return Tween::Start(
        std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), endValue, duration));
}

}  // namespace

// The handle is made first because the move leaves core null.
Tween Tween::Start(std::shared_ptr<detail::TweenCore> core) {
    Tween handle{std::weak_ptr<detail::TweenCore>(core)};
    TweenManager::Current().Add(std::move(core));
    return handle;
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration) {
    return MakeValueTween<float>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                float duration) {
    return MakeValueTween<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                float duration) {
    return MakeValueTween<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                float duration) {
    return MakeValueTween<Color>(std::move(getter), std::move(setter), endValue, duration);
}

// The wait is the tween's duration, so fn runs as its OnComplete; zero or negative seconds finish
// on the first Goto past the start. If owner is already gone, the link makes the tween dead at
// once and the later options are ignored.
Tween Tween::DelayedCall(float seconds, Lifetime owner, std::function<void()> fn) {
    return Start(std::make_shared<EmptyTween>(seconds))
        .SetLink(owner)
        .OnComplete(std::move(fn))
        .SetEase(Ease::Linear);
}

int Tween::KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}

int Tween::KillTargetKey(const void* key, bool complete) {
    return TweenManager::Current().KillTarget(key, complete);
}

int Tween::KillById(const std::string& id, bool complete) {
    return TweenManager::Current().KillById(id, complete);
}

bool Tween::IsTweeningKey(const void* key) {
    return TweenManager::Current().IsTweening(key);
}

}  // namespace Engine
