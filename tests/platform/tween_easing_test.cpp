/*
 * Checks the easing functions as pure functions, with no world or frames involved. A table of
 * curve, time and expected value pins the shapes at chosen points, while loops over the enum check
 * what the curves have in common: their ends, their clamping and their names. The loops take
 * InOutBounce as the last enumerator and assume values without gaps.
 */
#include <gtest/gtest.h>

#include "platform/engine/easing.h"

using namespace Engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values of the standard curves.
const EaseCase kCases[] = {
    {Ease::Linear, 0.3f, 0.3f},           {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
};

// Many rows can be derived from others. InBounce mirrors OutBounce, 1 - 0.765625 = 0.234375, and
// InOutBounce at 0.25 is half of that, 0.1171875. InOutBack does not halve InBack this way, since
// the standard formula gives it a larger overshoot.
TEST(EasingTest, CurvesMatchTheStandardFormulas) {
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << Easing::Name(c.ease) << " at " << c.t;
}

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    // A curve placed after InOutBounce in the enum would escape this loop and the one over the
    // names.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-6f) << Easing::Name(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-6f) << Easing::Name(e);
        // Exact equality is right here: a clamped input must take the same path as the end itself.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), Easing::Evaluate(e, 0)) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), Easing::Evaluate(e, 1)) << Easing::Name(e);
    }
}

TEST(EasingTest, BackOvershootIsAdjustable) {
    // No overshoot turns the back curve into the cubic one.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.3f, 0), Easing::Evaluate(Ease::OutCubic, 0.3f), 1e-6f);
    // The optional third argument is the overshoot. At 0.7 an overshoot of 3 gives 1 - 4 * 0.027 +
    // 3 * 0.09 = 1.162, against about 1.080 with the default.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f, 3.f), Easing::Evaluate(Ease::OutBack, 0.7f));
}

TEST(EasingTest, NamesRoundTripForDesignerData) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        // Parse returns an optional, and an empty one never equals a value, so an unknown name
        // fails here too.
        EXPECT_EQ(Easing::Parse(Easing::Name(e)), e);
    }
    EXPECT_EQ(Easing::Parse("OutQuint"), Ease::OutQuint);
    // Names are case-sensitive, and a miss gives an empty result instead of a default curve.
    EXPECT_FALSE(Easing::Parse("outquint").has_value());
    EXPECT_EQ(Easing::Default, Ease::OutQuad);
}

}  // namespace
