#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/easing.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"
#include "platform/engine/tween_core.h"
#include "platform/engine/tween_path.h"

namespace Engine {

class GameObject;
class Transform;
struct Fadeable;

namespace detail {
// The address tweens are filed under: the whole object, whichever base the caller holds.
template <typename T>
const void* TargetKey(const T* p) {
    if constexpr (std::is_polymorphic_v<T>)
        return p ? dynamic_cast<const void*>(p) : nullptr;
    else
        return p;
}
}  // namespace detail

// What every tween handle offers. A handle is small and copyable and never owns its tween:
// once the tween has finished or was killed (or its target was destroyed) the handle is
// inactive and every call on it does nothing. Options return the handle for chaining and
// are meant to be set before the tween starts (the frame after it was made).
template <typename Self>
class BasicTween {
public:
    BasicTween() = default;
    explicit BasicTween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Alive: not finished, not killed, target still there.
    bool IsActive() const {
        auto c = core_.lock();
        return c && c->Alive();
    }
    // Active, not paused and not complete (a tween waiting out its delay is playing).
    bool IsPlaying() const {
        auto c = core_.lock();
        return c && c->IsPlaying();
    }
    bool IsComplete() const {
        auto c = core_.lock();
        return c && c->Completed();
    }
    // Seconds of one loop (or all loops), without the delay; -1 for endless loops.
    float Duration(bool includeLoops = true) const {
        auto c = core_.lock();
        if (!c) return 0;
        if (!includeLoops) return static_cast<float>(c->LoopDuration());
        const int n = c->EffectiveLoops();
        return n < 0 ? -1.f : static_cast<float>(c->LoopDuration() * n);
    }
    // Seconds played after the delay, over all loops (or within the current loop).
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const {
        auto c = core_.lock();
        return c ? c->CompletedLoops() : 0;
    }

    // Ends the tween. With complete it first jumps to its end values and fires OnComplete.
    // Members of a sequence just stop being played (complete is ignored for them).
    void Kill(bool complete = false) {
        auto c = core_.lock();
        if (!c || !c->Alive()) return;
        if (complete && !c->IsNested()) c->CompleteNow();
        c->Kill();
    }
    // Jumps to the end values, fires OnComplete and ends the tween (top-level tweens only;
    // endless loops have no end and are left playing).
    void Complete() {
        auto c = core_.lock();
        if (!c || !c->Alive() || c->IsNested()) return;
        c->CompleteNow();
        if (c->Completed()) c->Kill();
    }
    void Pause() {
        Set([](detail::TweenCore& c) { c.SetPaused(true); }, true);
    }
    void Play() {
        Set([](detail::TweenCore& c) { c.SetPaused(false); }, true);
    }
    void TogglePause() {
        Set([](detail::TweenCore& c) { c.SetPaused(!c.Paused()); }, true);
    }

    Self& SetEase(Ease ease) { return SetEase(ease, Easing::DefaultOvershoot); }
    // Back curves: how far they overshoot (1.70158 by default).
    Self& SetEase(Ease ease, float overshoot) {
        return Set([=](detail::TweenCore& c) {
            c.ease.type = ease;
            c.ease.overshoot = overshoot;
            c.ease.custom = nullptr;
        });
    }
    // A curve of one's own (a designer's curve): progress 0..1 to eased progress.
    Self& SetEase(std::function<float(float)> curve) {
        return Set([&](detail::TweenCore& c) { c.ease.custom = std::move(curve); });
    }
    Self& SetDelay(float seconds) {
        return Set([=](detail::TweenCore& c) { c.delay = seconds > 0 ? seconds : 0; });
    }
    // loops = -1 plays without end (one loop inside a sequence).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([=](detail::TweenCore& c) {
            c.loops = loops;
            c.loopType = type;
        });
    }
    // The end value is taken as an offset from the start value.
    Self& SetRelative(bool relative = true) {
        return Set([=](detail::TweenCore& c) { c.relative = relative; });
    }
    // With unscaled, the tween follows unscaled time (plays on while time is scaled or paused).
    Self& SetUpdate(bool unscaled) {
        return Set([=](detail::TweenCore& c) { c.unscaled = unscaled; });
    }
    Self& SetId(std::string id) {
        return Set([&](detail::TweenCore& c) { c.id = std::move(id); });
    }
    // Files the tween under an object, for Tween::KillTarget / IsTweening.
    template <typename T>
    Self& SetTarget(const T* target) {
        const void* key = detail::TargetKey(target);
        return Set([=](detail::TweenCore& c) { c.target = key; });
    }
    // The tween ends silently, calling nothing, once the owner is gone.
    Self& SetLink(Lifetime owner) {
        return Set([&](detail::TweenCore& c) { c.links.push_back(owner); });
    }

    // Callbacks; with an owner they never run once the owner is gone.
    Self& OnStart(std::function<void()> fn) { return OnStart(Lifetime{}, std::move(fn)); }
    Self& OnStart(Lifetime owner, std::function<void()> fn) {
        return Hook(&detail::TweenCore::onStart, owner, fn);
    }
    Self& OnUpdate(std::function<void()> fn) { return OnUpdate(Lifetime{}, std::move(fn)); }
    Self& OnUpdate(Lifetime owner, std::function<void()> fn) {
        return Hook(&detail::TweenCore::onUpdate, owner, fn);
    }
    Self& OnStepComplete(std::function<void()> fn) { return OnStepComplete(Lifetime{}, std::move(fn)); }
    Self& OnStepComplete(Lifetime owner, std::function<void()> fn) {
        return Hook(&detail::TweenCore::onStepComplete, owner, fn);
    }
    Self& OnComplete(std::function<void()> fn) { return OnComplete(Lifetime{}, std::move(fn)); }
    Self& OnComplete(Lifetime owner, std::function<void()> fn) {
        return Hook(&detail::TweenCore::onComplete, owner, fn);
    }
    Self& OnKill(std::function<void()> fn) { return OnKill(Lifetime{}, std::move(fn)); }
    Self& OnKill(Lifetime owner, std::function<void()> fn) {
        return Hook(&detail::TweenCore::onKill, owner, fn);
    }

    // The same tween (or both empty).
    bool operator==(const BasicTween& o) const { return core_.lock() == o.core_.lock(); }
    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

protected:
    template <typename F>
    Self& Set(F&& f, bool topLevelOnly = false) {
        if (auto c = core_.lock(); c && c->Alive() && !(topLevelOnly && c->IsNested())) f(*c);
        return static_cast<Self&>(*this);
    }
    Self& Hook(detail::TweenCallback detail::TweenCore::*slot, Lifetime owner, std::function<void()>& fn) {
        return Set([&](detail::TweenCore& c) { c.*slot = detail::TweenCallback{owner, std::move(fn)}; });
    }
    std::weak_ptr<detail::TweenCore> core_;
};

template <typename Self>
float BasicTween<Self>::Elapsed(bool includeLoops) const {
    auto c = core_.lock();
    if (!c) return 0;
    double played = c->Position() - c->delay;
    if (played <= 0) return 0;
    const double length = c->LoopDuration();
    if (!includeLoops && length > 0) played -= length * c->CompletedLoops();
    return static_cast<float>(played);
}

// Control points of one cubic Bézier segment of a path, and the point it ends at.
struct BezierSegment {
    Vector3 control1;
    Vector3 control2;
    Vector3 end;
};

// A tween handle, and the ways to make tweens:
//   Tween::Move(card.transform(), target, 0.9f).SetEase(Ease::InOutQuint).OnComplete(...);
// A tween on a transform is filed under that transform and lives no longer than its object.
class Tween : public BasicTween<Tween> {
public:
    using BasicTween::BasicTween;

    // Any value through a getter and a setter; with an owner it ends silently when the
    // owner is gone (the usual case: the setter touches the owner).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration);
    template <typename T, typename G, typename S>
    static Tween To(Lifetime owner, G&& getter, S&& setter, T endValue, float duration) {
        return To(std::forward<G>(getter), std::forward<S>(setter), endValue, duration).SetLink(owner);
    }
    // A tween with no value: for a timed OnComplete that belongs to an owner.
    static Tween DelayedCall(float seconds, Lifetime owner, std::function<void()> fn);

    // Transform: world position, local position, one axis of either, rotation (degrees about
    // the screen axis, interpolated as numbers, so 0 -> 350 turns the long way) and local scale.
    static Tween Move(Transform& t, Vector3 endValue, float duration);
    static Tween MoveX(Transform& t, float endValue, float duration);
    static Tween MoveY(Transform& t, float endValue, float duration);
    static Tween LocalMove(Transform& t, Vector3 endValue, float duration);
    static Tween LocalMoveX(Transform& t, float endValue, float duration);
    static Tween LocalMoveY(Transform& t, float endValue, float duration);
    static Tween Rotate(Transform& t, float endDegrees, float duration);
    static Tween LocalRotate(Transform& t, float endDegrees, float duration);
    static Tween Scale(Transform& t, Vector3 endValue, float duration);
    static Tween Scale(Transform& t, float endValue, float duration);

    // Punches swing away by `punch` and back to the start, `vibrato` swings a second (at least
    // one), each smaller than the one before; elasticity 0..1 is how far they swing back past
    // the start. Local position, local scale, local rotation.
    static Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchRotation(Transform& t, float degrees, float duration, int vibrato = 10,
                               float elasticity = 1);

    // Shakes jump about the start `vibrato` times a second with up to `strength`; randomness
    // (0..180 degrees) is how far each direction may stray from the opposite of the last one;
    // with fadeOut the shakes die down. They end at the start value. Repeatable: each shake
    // draws from its own generator, seeded by the world's tween count.
    static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);

    // Paths from where the transform is when the tween starts, at constant speed.
    static Tween Path(Transform& t, TweenPath path, float duration);
    static Tween LocalPath(Transform& t, TweenPath path, float duration);
    static Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration,
                      PathType type = PathType::Linear, int resolution = 10);
    static Tween BezierPath(Transform& t, std::vector<BezierSegment> segments, float duration,
                            int resolution = 10);

    // Alpha of a sprite, image, text or canvas group, for as long as owner lives.
    static Tween Fade(Fadeable& f, Lifetime owner, float endAlpha, float duration);

    // Across the current world's top-level tweens; each returns how many it ended.
    static int KillAll(bool complete = false);
    template <typename T>
    static int KillTarget(const T* target, bool complete = false) {
        return KillTargetKey(detail::TargetKey(target), complete);
    }
    // The tweens on an object's transform and those filed under the object itself.
    static int KillTarget(GameObject& object, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    template <typename T>
    static bool IsTweening(const T* target) {
        return IsTweeningKey(detail::TargetKey(target));
    }

    // Wraps a core made elsewhere (sequence members, custom cores) and hands it to the manager.
    static Tween Start(std::shared_ptr<detail::TweenCore> core);

private:
    static int KillTargetKey(const void* key, bool complete);
    static bool IsTweeningKey(const void* key);
};

}  // namespace Engine
