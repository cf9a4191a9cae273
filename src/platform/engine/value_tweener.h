/*
 * Tweens a value of type T through a getter and a setter. Startup reads the start and works out
 * the change, and Apply writes the start plus a share of that change, so Startup has to come
 * first. The Plus, Minus and Times overloads let one template serve floats, vectors and colours; a
 * new value type needs all three.
 */
#pragma once
#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/tween_core.h"

namespace Engine::detail {

// Arithmetic the value tweeners need, for each value type.
inline float Plus(float a, float b) {
    return a + b;
}
inline Vector2 Plus(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 Plus(Vector3 a, Vector3 b) {
    return a + b;
}
// Channels are added without clamping, so a sum may leave the 0 to 1 range.
inline Color Plus(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Minus(float a, float b) {
    return a - b;
}
inline Vector2 Minus(Vector2 a, Vector2 b) {
    return a - b;
}
inline Vector3 Minus(Vector3 a, Vector3 b) {
    return a - b;
}
inline Color Minus(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Times(float a, float k) {
    return a * k;
}
inline Vector2 Times(Vector2 a, float k) {
    return a * k;
}
inline Vector3 Times(Vector3 a, float k) {
    return a * k;
}
inline Color Times(Color a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}

// From the value at start (read when the tween starts) to the end value.
template <typename T>
class ValueTweener : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    ValueTweener(Getter get, Setter set, T end, float duration)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {
        SetDuration(duration);
    }

protected:
    void Startup() override {
        start_ = get_();
        // With start 2 and end 10 the change is 8, so t = 0.5 with no loop increment gives 6; when
        // relative, the change is 10 itself and the result 7.
        change_ = relative ? end_ : Minus(end_, start_);
    }
    void Apply(float t, int loopIndex) override {
        set_(Plus(start_, Times(change_, t + IncrementOf(loopIndex))));
    }

private:
    Getter get_;
    Setter set_;
    T end_;
    T start_{};
    T change_{};
};

}  // namespace Engine::detail
