// The headless clock that jumps from one scheduled event to the next: what the world reports as
// due, and that callbacks land at their exact times in a handful of steps.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"

using namespace Engine;

namespace {

class Host : public Component {};

struct EventClock : ::testing::Test {
    EventClock() { world.headlessClock = HeadlessClock::NextEvent; }
    World world;
    HeadlessRunner runner{world};
    Host& host = GameObject::Create("host").AddComponent<Host>();
    std::vector<std::pair<std::string, double>> seen;
    void Note(const std::string& what) { seen.emplace_back(what, Time::timeAsDouble()); }
};

Routine WaitThen(float seconds, std::function<void()> fn) {
    co_await WaitForSeconds{seconds};
    fn();
}

Routine Polls(bool& flag) {
    co_await WaitUntil{[&flag] { return flag; }};
}

Routine CountFrames(int& frames) {
    for (;;) {
        co_await NextFrame{};
        ++frames;
    }
}

}  // namespace

// Tween starts and ends, sequence callbacks, routine wake-ups and animation ends all happen at
// their own times, each reached in one jump.
TEST_F(EventClock, EveryKindOfEventLandsAtItsExactTime) {
    float x = 0;
    Tween::To(
        host.GetLifetime(), [&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f)
        .SetDelay(0.25f)
        .OnStart([&] { Note("tween start"); })
        .OnComplete([&] { Note("tween end"); });
    Sequence::Create().AppendInterval(0.4f).AppendCallback([&] { Note("sequence callback"); });
    host.StartCoroutine(WaitThen(0.7f, [&] { Note("routine"); }));
    auto& anim = GameObject::Create("skeleton").AddComponent<SkeletonAnimation>();
    anim.Initialize(
        std::make_shared<const SkeletonData>("S", std::map<std::string, float, std::less<>>{{"pop", 0.9f}}));
    anim.animationState().SetAnimation(0, "pop", false).OnComplete([&] { Note("animation end"); });

    EXPECT_NEAR(world.TimeToNextEvent(), 0.25, 1e-6);
    runner.Seconds(2);
    const std::vector<std::pair<std::string, double>> expected{{"tween start", 0.25},
                                                               {"sequence callback", 0.4},
                                                               {"routine", 0.7},
                                                               {"animation end", 0.9},
                                                               {"tween end", 1.25}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first);
        EXPECT_NEAR(seen[i].second, expected[i].second, 1e-5) << seen[i].first;
    }
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_LE(world.frameCount, 8) << "one jump per event and one to the end";
    EXPECT_NEAR(world.unscaledTime, 2, 1e-5);
}

// What keeps the clock at single frames: a condition polled every frame, a wake-up already due;
// a routine waiting only for the next frame rides along with the next event.
TEST_F(EventClock, PollingHoldsTheClockToFramesWhileAFrameWaitRidesAlong) {
    EXPECT_EQ(world.TimeToNextEvent(), System::kNoEvent);

    int frames = 0;
    host.StartCoroutine(CountFrames(frames));
    EXPECT_EQ(world.TimeToNextEvent(), 0) << "alone, a frame wait is stepped frame by frame";
    host.StartCoroutine(WaitThen(0.5f, [] {}));
    EXPECT_NEAR(world.TimeToNextEvent(), 0.5, 1e-6);
    runner.Seconds(0.5f);
    EXPECT_LE(frames, 2);

    bool ready = false;
    host.StartCoroutine(Polls(ready));
    EXPECT_EQ(world.TimeToNextEvent(), 0);
    ready = true;
    world.Step(1.f / 60.f);

    world.WakeAt(Time::timeAsDouble() + 0.3);
    EXPECT_NEAR(world.TimeToNextEvent(), 0.3, 1e-6);
    world.WakeAt(Time::timeAsDouble());
    EXPECT_EQ(world.TimeToNextEvent(), 0);
}

// Time scale: scaled events come later in real time by the scale, unscaled ones do not.
TEST_F(EventClock, ScaledTimeStretchesScaledEventsOnly) {
    Time::SetTimeScale(0.5f);
    host.StartCoroutine(WaitThen(1.f, [&] { Note("scaled"); }));
    EXPECT_NEAR(world.TimeToNextEvent(), 2.0, 1e-6);
    float y = 0;
    Tween::To(
        host.GetLifetime(), [&] { return y; }, [&](float v) { y = v; }, 1.f, 0.5f)
        .SetUpdate(true);
    EXPECT_NEAR(world.TimeToNextEvent(), 0.5, 1e-6);
    runner.Seconds(2.5f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].second, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(y, 1.f);
}
