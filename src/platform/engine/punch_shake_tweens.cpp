// Punches and shakes: offsets from the value the target has when the tween starts, back to
// that value at the end. Their progress is linear unless an ease is set, so the swings keep
// their shape.
#include <functional>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tween_manager.h"
#include "platform/engine/tween_shake.h"

namespace Engine {
namespace {

// Writes start value plus offset(progress) through the given setter. T is Vector3 for positions
// and scales, float for rotations.
template <typename T>
class OffsetTweener : public detail::TweenCore {
public:
    using Offset = std::function<T(float)>;
    OffsetTweener(Transform& t, std::function<T()> get, std::function<void(T)> set, Offset offset,
                  float duration)
        : get_(std::move(get)), set_(std::move(set)), offset_(std::move(offset)) {
        SetDuration(duration);
        // Only a default set at construction; an ease assigned later replaces it.
        ease.type = Ease::Linear;
        target = detail::TargetKey(&t);
        // The getter and setter hold a raw Transform pointer, so the tween carries the lifetime of
        // the object that owns it.
        links.push_back(t.gameObject().GetLifetime());
    }

protected:
    // Read at startup rather than in the constructor, so changes made to the target in between are
    // part of the base value.
    void Startup() override { start_ = get_(); }
    // Each step is computed from the stored start, not from the current value, so offsets never
    // pile up. Anything else that writes the same property meanwhile is overwritten.
    void Apply(float t, int) override { set_(start_ + offset_(t)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    Offset offset_;
    T start_{};
};

// Callers must name T, because lambdas passed as std::function arguments don't let it be deduced.
template <typename T>
Tween StartOffset(Transform& t, std::function<T()> get, std::function<void(T)> set,
                  typename OffsetTweener<T>::Offset offset, float duration) {
    return Tween::Start(
        std::make_shared<OffsetTweener<T>>(t, std::move(get), std::move(set), std::move(offset), duration));
}

// Captures the pointer, not the position, so each call reads the current value. The same holds for
// the three helpers below.
std::function<Vector3()> LocalPosition(Transform* p) {
    return [p] { return p->localPosition; };
}
std::function<void(Vector3)> SetLocalPosition(Transform* p) {
    return [p](Vector3 v) { p->localPosition = v; };
}
std::function<Vector3()> LocalScale(Transform* p) {
    return [p] { return p->localScale; };
}
std::function<void(Vector3)> SetLocalScale(Transform* p) {
    return [p](Vector3 v) { p->localScale = v; };
}

std::function<Vector3(float)> PunchOf(Vector3 punch, float duration, int vibrato, float elasticity) {
    // The swing count is worked out once, then captured by value with the other settings, so the
    // returned function doesn't depend on this call's arguments.
    const int swings = detail::PunchSwings(vibrato, duration);
    // One scalar wave scales the whole vector, so all axes swing in step along the punch
    // direction.
    return [=](float p) { return punch * detail::PunchWave(p, swings, elasticity); };
}

std::function<Vector3(float)> ShakeOf(float duration, Vector3 strength, int vibrato, float randomness,
                                      bool fadeOut, bool oneAxis) {
    // The seed is drawn and the keys are built when the shake is created, not when it starts.
    // Playing the returned function again therefore repeats the same path.
    detail::TweenRandom random(TweenManager::Current().NextSeed());
    auto keys = detail::ShakeKeys(vibrato, duration, strength, randomness, fadeOut, oneAxis, random);
    // The keys are moved into the closure, which owns them; copying the function copies them too.
    return [keys = std::move(keys)](float p) { return detail::ShakeOffset(keys, p); };
}

}  // namespace

Tween Tween::PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return StartOffset<Vector3>(t, LocalPosition(&t), SetLocalPosition(&t),
                                PunchOf(punch, duration, vibrato, elasticity), duration);
}

Tween Tween::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The punch is added to the scale, not multiplied: scale 1 with punch 0.2 shows 1.1 where the
    // wave is 0.5.
    return StartOffset<Vector3>(t, LocalScale(&t), SetLocalScale(&t),
                                PunchOf(punch, duration, vibrato, elasticity), duration);
}

Tween Tween::PunchRotation(Transform& t, float degrees, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    // Rotation is a single float, so the angle travels in the x component and the other two stay
    // zero. This lets it share the vector code.
    auto wave = PunchOf({degrees, 0, 0}, duration, vibrato, elasticity);
    return StartOffset<float>(
        t, [p] { return p->localRotation; }, [p](float r) { p->localRotation = r; },
        [wave](float k) { return wave(k).x; }, duration);
}

Tween Tween::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                           bool fadeOut) {
    return StartOffset<Vector3>(t, LocalPosition(&t), SetLocalPosition(&t),
                                ShakeOf(duration, strength, vibrato, randomness, fadeOut, false), duration);
}

Tween Tween::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    // Strength 5 becomes (5, 5, 0): with no z strength the shake is meant for the screen plane.
    return ShakePosition(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

Tween Tween::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    Transform* p = &t;
    // Asks for one-axis keys, because only x is read back below.
    auto shake = ShakeOf(duration, {strength, 0, 0}, vibrato, randomness, fadeOut, true);
    return StartOffset<float>(
        t, [p] { return p->localRotation; }, [p](float r) { p->localRotation = r; },
        [shake](float k) { return shake(k).x; }, duration);
}

Tween Tween::ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                        bool fadeOut) {
    return StartOffset<Vector3>(t, LocalScale(&t), SetLocalScale(&t),
                                ShakeOf(duration, strength, vibrato, randomness, fadeOut, false), duration);
}

Tween Tween::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                        bool fadeOut) {
    // Equal strength on x and y, none on z, as in the scalar ShakePosition.
    return ShakeScale(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

}  // namespace Engine
