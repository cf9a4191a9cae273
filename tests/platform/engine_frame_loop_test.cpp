/*
 * Checks how real time is cut into fixed steps, and that systems created while a step is running
 * do not disturb the others.
 */
#include <gtest/gtest.h>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

using namespace Engine;

TEST(FrameLoopTest, RealTimeBecomesWholeFixedStepsAndStallsDropTheBacklog) {
    World world;
    FrameLoop loop(world, 1.f / 60.f, 8);
    // With steps of 16.7 ms, 10 ms gives none; 20 ms gives one and leaves 3.3; adding 50 makes
    // 53.3, which gives three.
    EXPECT_EQ(loop.Pump(0.010), 0);
    EXPECT_EQ(loop.Pump(0.010), 1) << "the remainder carries over";
    EXPECT_EQ(loop.Pump(0.050), 3);
    EXPECT_NEAR(Time::time(), 4 / 60.f, 1e-5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 60.f);
    EXPECT_EQ(loop.Pump(5.0), 8) << "a long stall runs at most the cap";
    EXPECT_EQ(loop.Pump(0.0), 0) << "and is not caught up afterwards";
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
}

namespace {
int lateTicks = 0;
struct LateSystem : System {
    Phase phase() const override { return Phase::Late; }
    void Tick(float, float) override { ++lateTicks; }
};
struct EarlySystem : System {
    Phase phase() const override { return Phase::Input; }
    void Tick(float, float) override {}
};
// Creates another system, of an earlier phase, from inside its own Tick, so the set of systems
// changes while it is being stepped.
struct SpawningSystem : System {
    Phase phase() const override { return Phase::Animation; }
    void Tick(float, float) override { World::Current().GetSystem<EarlySystem>(); }
};
}  // namespace

TEST(FrameLoopTest, ASystemCreatedMidFrameDoesNotMakeAnotherTickTwice) {
    World world;
    world.GetSystem<LateSystem>();
    world.GetSystem<SpawningSystem>();
    lateTicks = 0;
    world.Step(1.f / 60.f);
    EXPECT_EQ(lateTicks, 1);
}
