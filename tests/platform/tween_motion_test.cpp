/*
 * Plays punches, shakes and path moves on a single transform, frame by frame, and compares the
 * recorded values with numbers worked out by hand. The headless runner advances the world by 1/60
 * s a frame, so times turn into frame counts: 0.5 s is 30 frames. Motions are started first and
 * then run, and their last value is mostly compared exactly, because a finished tween must land on
 * its end and not merely near it. The last test samples a baked path directly, without a tween.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/tween_path.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"

using namespace Engine;

namespace {

class MotionTest : public ::testing::Test {
protected:
    // Members are initialised in this order, and it matters: the runner refers to the world, and
    // the object is created once both exist.
    World world;
    HeadlessRunner run{world};
    Transform& t = GameObject::Create("thing").transform();

    // Runs `frames` frames and records `read()` after each.
    template <typename F>
    std::vector<float> Record(int frames, F read) {
        // Entry i holds the value after i + 1 frames, so entry 14 is the state at 15 / 60 = 0.25
        // s.
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            run.Frame();
            out.push_back(read());
        }
        return out;
    }
};

TEST_F(MotionTest, PunchSwellsToItsStrengthAndSettlesBackOnTheStart) {
    // One vibration over 0.5 s: a single swing out by the full punch and back.
    t.localScale = {1, 1, 1};
    // The arguments after the duration are the number of vibrations and the elasticity. With one
    // vibration there is no swing to the other side, even at elasticity 1, so the scale runs 1,
    // 1.6, 1.
    Tween::PunchScale(t, {0.6f, 0.6f, 0.6f}, 0.5f, 1, 1);
    const auto x = Record(30, [&] { return t.localScale.x; });
    EXPECT_NEAR(*std::max_element(x.begin(), x.end()), 1.6f, 1e-3f);
    EXPECT_NEAR(x[14], 1.6f, 1e-3f);  // the peak is half way
    // Compared without tolerance: any leftover would add up over repeated punches on the same
    // object.
    EXPECT_EQ(t.localScale, (Vector3{1, 1, 1}));
}

TEST_F(MotionTest, PunchSwingsBackByItsElasticityAndDiesDown) {
    // The field lowest holds half of the deepest backswing as a fraction of the punch, hence the
    // factor 2 below. At elasticity 1 that is -0.375 * 2 * 10 = -7.5, at 0.5 it is -3.75, and at 0
    // the rotation never goes below its rest.
    struct Case {
        float elasticity;
        float lowest;
    };
    // Four vibrations in 0.5 s: out, back, out, back, each lower than the one before.
    for (const Case c : {Case{1, -0.375f}, Case{0.5f, -0.1875f}, Case{0, 0}}) {
        t.localRotation = 0;
        Tween::PunchRotation(t, 10, 0.5f, 4, c.elasticity);
        const auto r = Record(30, [&] { return t.localRotation; });
        // The tolerance allows for a peak that falls between two frames.
        EXPECT_NEAR(*std::max_element(r.begin(), r.end()), 10.f, 0.2f);
        EXPECT_NEAR(*std::min_element(r.begin(), r.end()) / 10.f, c.lowest * 2, 0.03f) << c.elasticity;
        EXPECT_EQ(t.localRotation, 0.f);
    }
}

TEST_F(MotionTest, ShakeStaysWithinItsStrengthFadesOutAndEndsAtTheStart) {
    // A start other than zero shows that the shake is added to the current rotation and returns to
    // it.
    t.localRotation = 5;
    Tween::ShakeRotation(t, 2.f, 20, 5, 90, true);
    const auto r = Record(120, [&] { return t.localRotation - 5; });
    // The largest offsets of the first and of the second half of the 120 frames; fading out must
    // make the second one smaller.
    float early = 0, late = 0;
    for (int i = 0; i < 120; ++i) {
        EXPECT_LE(std::fabs(r[i]), 20.f + 1e-3f);
        (i < 60 ? early : late) = std::max(i < 60 ? early : late, std::fabs(r[i]));
    }
    EXPECT_GT(early, 10.f);
    EXPECT_LT(late, early);
    EXPECT_EQ(t.localRotation, 5.f);
}

TEST_F(MotionTest, ShakeWithoutRandomnessSwingsToAlternateSides) {
    // Four vibrations in one second put the keys at frames 15, 30, 45 and 60, which are entries
    // 14, 29, 44 and 59. Linear easing keeps them at those times, and without fading the swings
    // stay at the full 10.
    Tween::ShakeRotation(t, 1.f, 10, 4, 0, false).SetEase(Ease::Linear);
    // Keys every quarter second: +10, -10, +10, then back to rest.
    const auto r = Record(60, [&] { return t.localRotation; });
    EXPECT_NEAR(r[14], 10.f, 1e-3f);
    EXPECT_NEAR(r[29], -10.f, 1e-3f);
    EXPECT_NEAR(r[44], 10.f, 1e-3f);
    EXPECT_EQ(r[59], 0.f);
}

TEST(MotionRepeatTest, ShakesRepeatExactlyForARepeatedRun) {
    // Builds its own world and runner on each call, so the second run starts from the same state
    // as the first. That is why this test does not use the fixture.
    auto shakeRun = [] {
        World world;
        HeadlessRunner run{world};
        Transform& a = GameObject::Create("a").transform();
        Transform& b = GameObject::Create("b").transform();
        Tween::ShakePosition(a, 1.f, 0.5f);
        Tween::ShakePosition(b, 1.f, 0.5f);
        std::vector<Vector3> out;
        for (int i = 0; i < 60; ++i) {
            run.Frame();
            out.push_back(a.localPosition);
            out.push_back(b.localPosition);
        }
        return out;
    };
    const auto first = shakeRun();
    EXPECT_EQ(first, shakeRun());
    // The vector alternates between a and b, so entries 20 and 21 are the two objects after the
    // same frame, the eleventh.
    EXPECT_NE(first[20], first[21]);  // two shakes in one run draw differently
}

TEST_F(MotionTest, LinearPathMovesAtConstantSpeedThroughItsPoints) {
    // Lengths 1 and 3: a quarter of the time reaches the corner.
    Tween::Path(t, {{1, 0, 0}, {1, 3, 0}}, 1.f).SetEase(Ease::Linear);
    run.Frames(15);
    EXPECT_NEAR(t.position().x, 1.f, 1e-4f);
    EXPECT_NEAR(t.position().y, 0.f, 1e-4f);
    // 45 frames are 0.75 of the time and so 3 of the 4 units of length: 1 to the corner, then 2
    // upwards.
    run.Frames(30);
    EXPECT_NEAR(t.position().y, 2.f, 1e-4f);
    run.Frames(15);
    EXPECT_EQ(t.position(), (Vector3{1, 3, 0}));
}

TEST_F(MotionTest, CatmullRomPathPassesThroughItsWaypoints) {
    Tween::Path(t, {{1, 1, 0}, {2, 0, 0}}, 1.f, PathType::CatmullRom).SetEase(Ease::Linear);
    float nearest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        run.Frame();
        // Frames only sample the curve, so the waypoint is seldom hit exactly. The path is about 3
        // long, which makes a step about 0.05 and the nearest sample at most about half a step
        // away.
        nearest = std::min(nearest, Vector3::Distance(t.position(), {1, 1, 0}));
    }
    EXPECT_LT(nearest, 0.03f);
    EXPECT_EQ(t.position(), (Vector3{2, 0, 0}));
}

TEST_F(MotionTest, BezierFlightFollowsItsControlPointsAndLandsOnTheTarget) {
    // A symmetric arch: half of the distance is the curve's middle, (0.5, 0.75).
    t.SetPosition({0, 0, 0});
    // The object's position is the start of the curve; the list holds the two control points and
    // the end. At the middle, x is (0 + 0 + 3 + 1) / 8 = 0.5 and y is (0 + 3 + 3 + 0) / 8 = 0.75.
    Tween::BezierPath(t, {{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}, 1.f).SetEase(Ease::Linear);
    run.Frames(30);
    EXPECT_NEAR(t.position().x, 0.5f, 5e-3f);
    EXPECT_NEAR(t.position().y, 0.75f, 5e-3f);
    run.Frames(30);
    EXPECT_EQ(t.position(), (Vector3{1, 0, 0}));
}

TEST(TweenPathTest, DistanceFractionsAreEvenlySpacedAlongACurve) {
    // By curve parameter, the steps along this curve differ twentyfold.
    TweenPath path = TweenPath::CubicBezier({{0, 0, 0}, {0, 3, 0}, {3, 3, 0}}, 10);
    // The path holds no start of its own, so baking supplies it before Evaluate and Length are
    // used.
    path.Bake({0, 0, 0});
    float shortest = 1e9f, longest = 0;
    Vector3 prev = path.Evaluate(0);
    for (int i = 1; i <= 20; ++i) {
        const Vector3 p = path.Evaluate(i / 20.f);
        const float step = Vector3::Distance(prev, p);
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
        prev = p;
    }
    EXPECT_LT(longest / shortest, 1.02f);
    // Twenty steps of average size should add up to the whole length; the tolerance covers chords
    // being a little shorter than the arc.
    EXPECT_NEAR(path.Length(), 20 * (shortest + longest) / 2, 0.1f);
}

}  // namespace
