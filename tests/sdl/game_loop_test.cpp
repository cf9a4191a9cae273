#include "platform/sdl/game_loop.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game/game_media.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/sdl/sdl_app.h"

namespace {

// Turns its sprite a little every frame: something that moves.
class Spinner : public Engine::Component {
public:
    Engine::SpriteRenderer* sprite = nullptr;
    void Update() override { transform().localRotation += 1.f; }
};

class GameLoopTest : public ::testing::Test {
protected:
    GameLoopTest() {}
    GameMedia media{std::string(PEAKS_SOURCE_DIR) + "/assets/fonts"};
    PeaksSdl::SdlApp app{{270, 480, true, "test"}, media.sources()};
};

Engine::GameObject& Scene() {
    Engine::GameObject& cam = Engine::GameObject::Create("camera");
    cam.AddComponent<Engine::Camera>().isMain = true;
    Engine::GameObject& card = Engine::GameObject::Create("card");
    auto& s = card.AddComponent<Engine::SpriteRenderer>();
    s.spriteName = "CardBack";
    s.size = {2, 2.8f};
    return card;
}

TEST_F(GameLoopTest, AStillPictureIsDrawnOnceWhileGameTimeGoesOn) {
    ASSERT_TRUE(app.ok()) << app.error();
    Engine::World world;
    GameMedia::Attach(app, world);
    Scene();
    PeaksSdl::GameLoop loop(app, world);
    loop.quitAfterSeconds = 1.5;
    loop.Run();
    EXPECT_LE(loop.stats().frames, 2);
    EXPECT_GT(loop.stats().idleWakes, 0);
    // The game's timers still ran: about 90 steps of 1/60 s, some dropped on waking.
    EXPECT_GT(world.time, 0.9);
    EXPECT_LT(world.time, 1.75);
}

// Moves its sprite once, a while after it starts: a still picture with one scheduled change.
class LateMover : public Engine::Component {
public:
    double movedAt = -1;
    void Start() override {
        Invoke(0.5f, [this] {
            transform().localPosition.x += 1;
            movedAt = Engine::Time::timeAsDouble();
        });
    }
};

// The loop sleeps until the change is due instead of waking to look: a few wakes, the change
// made on time and drawn.
TEST_F(GameLoopTest, AStillPictureSleepsUntilItsNextScheduledChange) {
    ASSERT_TRUE(app.ok()) << app.error();
    Engine::World world;
    app.Attach(world);
    auto& mover = Scene().AddComponent<LateMover>();
    PeaksSdl::GameLoop loop(app, world);
    loop.quitAfterSeconds = 1.2;
    loop.Run();
    EXPECT_NEAR(mover.movedAt, 0.5, 0.05);
    EXPECT_EQ(loop.stats().frames, 2) << "the first picture and the moved one";
    EXPECT_LE(loop.stats().idleWakes, 4);
}

TEST_F(GameLoopTest, SomethingMovingIsDrawnEveryStep) {
    ASSERT_TRUE(app.ok()) << app.error();
    Engine::World world;
    GameMedia::Attach(app, world);
    Scene().AddComponent<Spinner>();
    PeaksSdl::GameLoop loop(app, world);
    loop.quitAfterSeconds = 1.0;
    loop.Run();
    EXPECT_EQ(loop.stats().idleWakes, 0);
    EXPECT_GT(loop.stats().frames, 30);
    // Every pass that stepped drew (on a busy machine a pass may run several steps).
    EXPECT_GE(loop.stats().frames, loop.stats().steppingPasses * 9 / 10);
}

}  // namespace
