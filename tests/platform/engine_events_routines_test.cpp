/*
 * Drives events, coroutines, delayed calls and scene loads through simulated frames, with no real
 * waiting. A test that creates objects builds a World first, because GameObject::Create and Time
 * take no world argument and work on the one current on the calling thread. A HeadlessRunner bound
 * to that world then advances it, and the checks between steps read what callbacks left in local
 * vectors and counters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"

using namespace Engine;

namespace {

class Owner : public Component {};

TEST(EventTest, SubscribersRunInOrderAndMayJoinOrLeaveDuringARaise) {
    Event<int> ev;
    std::vector<std::string> seen;
    // Declared ahead of the first handler, which captures it by reference; the real id is stored
    // below, before anything is raised.
    Event<int>::Id second = 0;
    ev.Subscribe([&](int v) {
        seen.push_back("a" + std::to_string(v));
        ev.Unsubscribe(second);                                                    // leaves before its turn
        ev.Subscribe([&](int w) { seen.push_back("late" + std::to_string(w)); });  // next raise only
    });
    second = ev.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    ev.Subscribe([&](int v) { seen.push_back("c" + std::to_string(v)); });
    ev.Raise(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "c1"}));
    seen.clear();
    // The second handler is already gone, so unsubscribing its id again must do nothing. This
    // raise adds another late handler too, which again has to wait, so "late2" shows up once and
    // not twice.
    ev.Raise(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "c2", "late2"}));
}

TEST(EventTest, SubscriptionEndsWithItsSubscriber) {
    World world;
    Event<> ev;
    int calls = 0;
    auto& owner = GameObject::Create("o").AddComponent<Owner>();
    ev.Subscribe(owner.GetLifetime(), [&] { ++calls; });
    ev.Raise();
    // No frame runs before the next raise, so the subscription has to end with the Destroy call
    // itself and not with the later removal of the object.
    GameObject::Destroy(owner.gameObject());
    ev.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ev.Count(), 0u);
}

class RoutineTest : public ::testing::Test {
protected:
    // Must stay the first member: the runner and the owner are initialised from it in declaration
    // order.
    World world;
    HeadlessRunner run{world};
    Owner& owner = GameObject::Create("o").AddComponent<Owner>();
    std::vector<std::string> log;

    // A coroutine frame keeps copies of its parameters, so the log and the flag are passed as
    // pointers and must outlive the routine. Each entry marks how far it has been resumed.
    static Routine Steps(std::vector<std::string>* out, bool* flag) {
        out->push_back("begin");
        co_await NextFrame{};
        out->push_back("frame " + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{0.5f};
        out->push_back("after delay " + std::to_string(Time::frameCount()));
        co_await WaitUntil{[flag] { return *flag; }};
        out->push_back("condition");
        // Awaiting another routine suspends this one until the child has finished; "end" then
        // follows "child done" within the same frame.
        co_await Child(out);
        out->push_back("end");
    }
    static Routine Child(std::vector<std::string>* out) {
        out->push_back("child");
        co_await NextFrame{};
        out->push_back("child done");
    }
};

TEST_F(RoutineTest, ResumesOnNextFrameAfterDelayAndWhenConditionHolds) {
    bool flag = false;
    owner.StartCoroutine(Steps(&log, &flag));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
    run.Frame();
    EXPECT_EQ(log.back(), "frame 1");
    // The delay starts in frame 1 and lasts 0.5 * 60 = 30 frames, so it ends in frame 31; these 29
    // only reach frame 30.
    run.Frames(29);
    EXPECT_EQ(log.back(), "frame 1") << "0.5 s is 30 frames at 60 fps";
    run.Frame();
    EXPECT_EQ(log.back(), "after delay 31");
    run.Frames(5);
    EXPECT_EQ(log.back(), "after delay 31");
    flag = true;
    // One frame both sees the condition hold and starts the child, which runs up to its own frame
    // wait.
    run.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame 1", "after delay 31", "condition", "child"}));
    run.Frame();
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppedByHandleOwnerDestructionOrDeactivation) {
    bool flag = false;
    struct Case {
        const char* name;
        std::function<void(Owner&, RoutineHandle)> stop;
    };
    const std::vector<Case> cases = {
        {"handle", [](Owner& o, RoutineHandle h) { o.StopCoroutine(h); }},
        {"destroyed owner", [](Owner& o, RoutineHandle) { GameObject::Destroy(o.gameObject()); }},
        {"deactivated object", [](Owner& o, RoutineHandle) { o.gameObject().SetActive(false); }},
    };
    for (const auto& c : cases) {
        auto& o = GameObject::Create(c.name).AddComponent<Owner>();
        std::vector<std::string> out;
        auto h = o.StartCoroutine(Steps(&out, &flag));
        c.stop(o, h);
        // Sixty frames outlast the first frame wait and the delay, so a routine still alive would
        // have logged more than "begin", which is written inside StartCoroutine.
        run.Frames(60);
        EXPECT_EQ(out, (std::vector<std::string>{"begin"})) << c.name;
    }
}

TEST_F(RoutineTest, InvokeCallsOnceAfterItsDelayUnlessTheOwnerIsGone) {
    int calls = 0;
    owner.Invoke(1.f, [&] { ++calls; });
    auto& doomed = GameObject::Create("d").AddComponent<Owner>();
    // Adding 100 makes a call for the destroyed owner stand out from a repeated call of the other
    // one.
    doomed.Invoke(1.f, [&] { calls += 100; });
    GameObject::Destroy(doomed.gameObject());
    run.Frames(59);
    EXPECT_EQ(calls, 0);
    run.Frames(2);
    EXPECT_EQ(calls, 1);
}

class Probe : public Component {
public:
    static inline int built = 0;
    void Awake() override { ++built; }
};

TEST(SceneTest, HeldActivationWaitsAndKeptObjectsSurvive) {
    World world;
    HeadlessRunner run{world};
    auto& sm = world.sceneManager();
    sm.Register("Map", [](Scene&) { GameObject::Create("map root").AddComponent<Probe>(); });
    sm.Register("Game", [](Scene&) { GameObject::Create("game root"); });
    sm.LoadSceneImmediate("Map");
    auto& keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    auto op = sm.LoadSceneAsync("Game");
    // Set before any frame runs, so the load stops at 0.9 with the old scene still active and its
    // objects findable.
    op->allowSceneActivation = false;
    run.Frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(sm.activeScene().Find("map root"), nullptr);
    op->allowSceneActivation = true;
    bool completed = false;
    // Subscribing after permission is given is still early enough, because activation happens
    // inside the next frame.
    op->completed.Subscribe([&] { completed = true; });
    run.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(sm.activeScene().name(), "Game");
    EXPECT_EQ(sm.activeScene().Find("map root"), nullptr);
    EXPECT_NE(sm.activeScene().Find("game root"), nullptr);
    EXPECT_NE(sm.persistentScene().Find("keeper"), nullptr);
    EXPECT_THROW(sm.LoadSceneAsync("Nowhere"), std::invalid_argument);
}

TEST(WorldTest, WorldsOnSeparateThreadsDoNotShareTime) {
    World outer;
    HeadlessRunner(outer).Frames(10);
    long long innerFrames = -1;
    std::thread t([&] {
        World inner;
        HeadlessRunner(inner).Frames(3);
        innerFrames = Time::frameCount();
    });
    // The join makes innerFrames readable here; the outer world must still be at its own 10
    // frames.
    t.join();
    EXPECT_EQ(innerFrames, 3);
    EXPECT_EQ(Time::frameCount(), 10);
}

}  // namespace
