/*
 * Computes eased progress by switching on the curve: Evaluate clamps t, works out the simple
 * curves in place and hands the others to helpers for powers, bounces, elastic and back curves.
 * Name and Parse translate between a curve and its spelling through kNames, with the enum value as
 * index, so that table must keep the order of Ease. Nothing here holds state; a result depends on
 * the arguments alone.
 */
#include "platform/engine/easing.h"

#include <array>
#include <cmath>

namespace Engine::Easing {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness, each shifted to its own centre and lifted so that neighbours
// meet. For t = 0.5 the second applies: t becomes about -0.045, and 0.0156 + 0.75 gives 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(Ease ease, float t) {
    // The ends are returned outright because the formulas can miss them: InElastic would give
    // about -0.0005 at t = 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float c4 = 2 * kPi / 3;     // period 0.3
    constexpr float c5 = 2 * kPi / 4.5f;  // period 0.45 for the two-sided curve
    switch (ease) {
        case Ease::InElastic:
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        default:
            // Both halves meet at 0.5: at t = 0.5 the sine's angle is -1.125 * c5, a quarter turn
            // back, so the sine is -1.
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    }
}

float Back(Ease ease, float t, float s) {
    // One more than s, so that the curve still lands on 1: at t = 1 InBack is c3 - s. With s =
    // 1.70158 it dips to about -0.088 at t = 0.5.
    const float c3 = s + 1;
    switch (ease) {
        case Ease::InBack:
            return c3 * t * t * t - s * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + c3 * u * u * u + s * u * u;
        }
        default: {
            // Each half is drawn at half height, which would halve the overshoot. The larger
            // factor makes up for it: with the default s both forms overshoot by about 0.1.
            const float c2 = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        }
    }
}

// In, Out and InOut forms of t^power.
float Power(int kind, float t, float power) {
    if (kind == 0) return std::pow(t, power);
    if (kind == 1) return 1 - std::pow(1 - t, power);
    // The factor 2^(power - 1) brings the first half to 0.5 at the middle: for power 3, 4 * 0.125.
    return t < 0.5f ? std::pow(2.f, power - 1) * std::pow(t, power) : 1 - std::pow(-2 * t + 2, power) / 2;
}

// A new curve needs its name at the same position as in the enum and a larger size here; a
// forgotten name would leave an empty entry at the end.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    // Keeps the formulas within their domain: InCirc at t = 1.2 would take the root of a negative
    // number.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return Power(0, t, 2);
        case Ease::OutQuad:
            return Power(1, t, 2);
        case Ease::InOutQuad:
            return Power(2, t, 2);
        case Ease::InCubic:
            return Power(0, t, 3);
        case Ease::OutCubic:
            return Power(1, t, 3);
        case Ease::InOutCubic:
            return Power(2, t, 3);
        case Ease::InQuart:
            return Power(0, t, 4);
        case Ease::OutQuart:
            return Power(1, t, 4);
        case Ease::InOutQuart:
            return Power(2, t, 4);
        case Ease::InQuint:
            return Power(0, t, 5);
        case Ease::OutQuint:
            return Power(1, t, 5);
        case Ease::InOutQuint:
            return Power(2, t, 5);
        case Ease::InExpo:
            // The power never reaches 0 by itself (2^-10 is about 0.001 at t = 0), so the end is
            // set by hand; OutExpo does the same at 1.
            return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Elastic(ease, t);
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return Back(ease, t, overshoot);
        case Ease::InBounce:
            // OutBounce turned about the centre: t = 0.5 gives 1 - 0.7656 = 0.2344.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached for a value outside the enum, which then acts as Linear.
    return t;
}

std::string_view Name(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // A value outside the table gives an empty name; a negative one turns into a huge index and
    // fails the same test.
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

// The match is exact, case included: "OutQuad" is found, "outquad" gives nullopt.
std::optional<Ease> Parse(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace Engine::Easing
