#pragma once
#include <optional>
#include <string_view>

namespace Engine {

// The easing curves tweens use. Each maps progress 0..1 to eased progress (0 -> 0, 1 -> 1);
// Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {

constexpr float DefaultOvershoot = 1.70158f;
// The ease a tween gets unless told otherwise.
constexpr Ease Default = Ease::OutQuad;

// Eased progress for t (clamped to 0..1). `overshoot` applies to the Back curves only.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);

// Designer data names the curves as written in the enum ("OutQuad").
std::string_view Name(Ease ease);
std::optional<Ease> Parse(std::string_view name);

}  // namespace Easing
}  // namespace Engine
