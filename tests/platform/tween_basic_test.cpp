/*
 * Steps tweens through a headless world and checks their values, callback order and lifetimes. A
 * frame lasts 1/60 s, so a 0.5 s tween made before the first frame ends on frame 30, and the frame
 * counts below follow from that. Tweens act on card's transform t, on other objects or on plain
 * variables, while Note stamps log entries with the frame number. Several tests keep a handle
 * after its tween has ended, to check that it then reports inactive and does nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/fadeable.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/engine/tween_manager.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"

using namespace Engine;

namespace {

// Carries no behaviour; tests use its lifetime, which ends when its object is destroyed, to guard
// callbacks.
class Owner : public Component {};

// Members are constructed in this order: card needs world to exist, and t refers into card, so t
// must not be used once a test has destroyed card.
class TweenTest : public ::testing::Test {
protected:
    World world;
    HeadlessRunner run{world};
    GameObject& card = GameObject::Create("card");
    Transform& t = card.transform();
    std::vector<std::string> log;

    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

TEST_F(TweenTest, ReachesTheEndValueOnTheFrameItsDurationIsReached) {
    long long completedAt = -1;
    Tween::Move(t, {3, -1, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        completedAt = Time::frameCount();
    });
    run.Frames(29);
    EXPECT_LT(t.position().x, 3.f);
    EXPECT_EQ(completedAt, -1);
    run.Frame();
    EXPECT_EQ(t.position(), (Vector3{3, -1, 0}));
    EXPECT_EQ(completedAt, 30);
}

TEST_F(TweenTest, CountsItsDurationFromTheMomentItWasMade) {
    // Made inside a frame's Update, it ends duration seconds of engine time later.
    struct Starter : Component {
        double madeAt = -1, endedAt = -1;
        void Update() override {
            if (madeAt >= 0) return;
            madeAt = Time::timeAsDouble();
            Tween::Scale(transform(), 2.f, 0.25f).OnComplete([this] { endedAt = Time::timeAsDouble(); });
        }
    };
    auto& s = GameObject::Create("s").AddComponent<Starter>();
    run.Frames(40);
    ASSERT_GE(s.endedAt, 0);
    // The frame that made the tween must not count towards it. If its 1/60 s did, the tween would
    // end after 0.233 s.
    EXPECT_NEAR(s.endedAt - s.madeAt, 0.25, 1e-6);
    EXPECT_EQ(s.transform().localScale, (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween::LocalMove(t, {4, 0, 0}, 1.f);
    run.Frames(30);  // half way: out-quad is three quarters of the way
    EXPECT_NEAR(t.localPosition.x, 3.f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndTheStartValueIsTakenWhenItStarts) {
    // A delay of 0.25 s is 15 frames, hence start@15 below.
    Tween::MoveX(t, 10, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnStart([&] { Note("start"); });
    run.Frames(10);
    t.SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    run.Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start@15"}));
    EXPECT_FLOAT_EQ(t.position().x, 2.f);
    run.Frames(15);  // half of the move
    // Half way from 2 to 10 is 6; a start value taken when the tween was made would give 5.
    EXPECT_NEAR(t.position().x, 6.f, 1e-4f);
    run.Frames(15);
    EXPECT_FLOAT_EQ(t.position().x, 10.f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    t.localPosition = {1, 1, 0};
    t.localRotation = 30;
    Tween::LocalMove(t, {2, 0, 0}, 0.2f).SetRelative();
    Tween::LocalRotate(t, -90, 0.2f).SetRelative();
    run.Seconds(0.2f);
    EXPECT_EQ(t.localPosition, (Vector3{3, 1, 0}));
    // 30 - 90 = -60: the angle is not wrapped to 300.
    EXPECT_FLOAT_EQ(t.localRotation, -60.f);
}

TEST_F(TweenTest, CallbacksRunInOrderStartUpdatesCompleteKill) {
    Tween::Rotate(t, 90, 3 / 60.f)
        .OnStart([&] { Note("start"); })
        .OnUpdate([&] { Note("update"); })
        .OnComplete([&] { Note("complete"); })
        .OnKill([&] { Note("kill"); });
    // Two frames more than the tween needs, to show that nothing is called after the kill. Start
    // and the first update share frame 1, and the last update comes before complete.
    run.Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "update@1", "update@2", "update@3", "complete@3",
                                             "kill@3"}));
    EXPECT_FLOAT_EQ(t.rotation(), 90.f);
}

TEST_F(TweenTest, KillCompleteAndKillWithCompleteDifferInValuesAndCallbacks) {
    // An x of -1 means that the value stays where it was; the tween runs from 0 to 8, so -1 cannot
    // be a real position.
    struct Case {
        const char* name;
        void (*end)(Tween&);
        float x;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Kill", [](Tween& tw) { tw.Kill(); }, -1, {"kill"}},
        {"Kill(true)", [](Tween& tw) { tw.Kill(true); }, 8, {"complete", "kill"}},
        {"Complete", [](Tween& tw) { tw.Complete(); }, 8, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        t.localPosition = {};
        std::vector<std::string> calls;
        Tween tw = Tween::LocalMoveX(t, 8, 1.f)
                       .SetEase(Ease::Linear)
                       .OnComplete([&] { calls.push_back("complete"); })
                       .OnKill([&] { calls.push_back("kill"); });
        run.Frames(15);
        const float before = t.localPosition.x;
        c.end(tw);
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_FLOAT_EQ(t.localPosition.x, c.x < 0 ? before : c.x) << c.name;
        EXPECT_FALSE(tw.IsActive()) << c.name;
        // An ended tween's handle is harmless: nothing moves, nothing is called again.
        tw.Complete();
        tw.Kill(true);
        // Setters on an ended handle still chain, but the callback is dropped. The 60 frames that
        // follow outlast the 45 the tween had left.
        tw.SetDelay(1).OnComplete([&] { calls.push_back("late"); });
        run.Frames(60);
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_FLOAT_EQ(t.localPosition.x, c.x < 0 ? before : c.x) << c.name;
    }
}

TEST_F(TweenTest, CompletingATweenThatNeverRanStillStartsItFirst) {
    t.localScale = {1, 1, 1};
    Tween tw =
        Tween::Scale(t, 3.f, 1.f).OnStart([&] { Note("start"); }).OnComplete([&] { Note("complete"); });
    // No frame has run, so the tween has not started yet; completing has to start it first, and
    // both entries carry frame 0.
    tw.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "complete@0"}));
    EXPECT_EQ(t.localScale, (Vector3{3, 3, 3}));
}

TEST_F(TweenTest, PauseStopsTheClockAndPlayResumesIt) {
    Tween tw = Tween::LocalMoveY(t, 6, 1.f).SetEase(Ease::Linear);
    run.Frames(30);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_TRUE(tw.IsActive());
    run.Frames(30);
    EXPECT_NEAR(t.localPosition.y, 3.f, 1e-4f);
    EXPECT_NEAR(tw.Elapsed(), 0.5f, 1e-4f);
    tw.Play();
    EXPECT_TRUE(tw.IsPlaying());
    run.Frames(30);
    EXPECT_FLOAT_EQ(t.localPosition.y, 6.f);
    EXPECT_FALSE(tw.IsPlaying());
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        float atOneAndAHalf;
        float atEnd;
    };
    // Half way through the second loop, Restart is at 5 on the way up and Yoyo at 5 on the way
    // back, so the end value is what tells them apart. Incremental adds 10 per loop: 15, then 20.
    const Case cases[] = {
        {LoopType::Restart, 5, 10}, {LoopType::Yoyo, 5, 0}, {LoopType::Incremental, 15, 20}};
    for (const Case& c : cases) {
        t.localPosition = {};
        int steps = 0, completes = 0;
        Tween::LocalMoveX(t, 10, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        // 0.75 s, one and a half loops.
        run.Frames(45);
        EXPECT_NEAR(t.localPosition.x, c.atOneAndAHalf, 1e-4f) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 1);
        run.Frames(15);
        EXPECT_NEAR(t.localPosition.x, c.atEnd, 1e-4f) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsKeepPlayingAndCannotBeCompleted) {
    int completes = 0;
    Tween rays = Tween::LocalRotate(t, 90, 5.f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental)
                     .OnComplete([&] { ++completes; });
    run.Seconds(12.5f);
    // 12.5 s are 2.5 loops of 90 degrees.
    EXPECT_NEAR(t.localRotation, 225.f, 1e-2f);
    EXPECT_EQ(rays.Duration(), -1.f);
    EXPECT_EQ(rays.CompletedLoops(), 2);
    // An endless tween has no end value to jump to, so this leaves it playing and calls nothing.
    rays.Complete();
    EXPECT_TRUE(rays.IsPlaying());
    rays.Kill();
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(rays.IsActive());
}

TEST_F(TweenTest, UnscaledTweensPlayWhileGameTimeIsStopped) {
    GameObject& other = GameObject::Create("other");
    Tween::LocalMoveX(t, 1, 0.5f).SetUpdate(true);
    Tween::LocalMoveX(other.transform(), 1, 0.5f);
    // Set after both tweens exist, so the scale has to be read as they play and not fixed when
    // they are made.
    Time::SetTimeScale(0);
    run.Frames(30);
    EXPECT_FLOAT_EQ(t.localPosition.x, 1.f);
    EXPECT_FLOAT_EQ(other.transform().localPosition.x, 0.f);
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedNeverCallsBack) {
    int calls = 0;
    Tween tw =
        Tween::Move(t, {5, 5, 0}, 1.f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; }).OnKill([&] {
            ++calls;
        });
    run.Frames(10);
    const int before = calls;
    GameObject::Destroy(card);
    // The handle goes inactive at once, before the object is freed, and OnKill stays silent as
    // well.
    EXPECT_FALSE(tw.IsActive());
    run.Frames(90);  // the object is freed at the end of the frame; the tween must not touch it
    EXPECT_EQ(calls, before);
    tw.Kill(true);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

TEST_F(TweenTest, ACallbackWithAnOwnerDoesNotRunOnceTheOwnerIsGone) {
    auto& owner = GameObject::Create("popup").AddComponent<Owner>();
    int ownerCalls = 0, plainCalls = 0;
    // The lifetime guards this one callback. The tween's target is t, which lives on, so the value
    // and the kill callback are unaffected.
    Tween::LocalMoveX(t, 2, 0.5f).OnComplete(owner.GetLifetime(), [&] { ++ownerCalls; }).OnKill([&] {
        ++plainCalls;
    });
    GameObject::Destroy(owner.gameObject());
    run.Seconds(0.5f);
    EXPECT_EQ(ownerCalls, 0);
    EXPECT_EQ(plainCalls, 1);  // the tween itself played on
    EXPECT_FLOAT_EQ(t.localPosition.x, 2.f);
}

TEST_F(TweenTest, KillAllKillTargetAndKillById) {
    GameObject& other = GameObject::Create("other");
    GameObject& third = GameObject::Create("third");
    Tween::LocalMoveX(t, 1, 1.f);
    Tween::Scale(t, 2.f, 1.f);
    Tween onOther = Tween::Scale(other.transform(), 3.f, 1.f);
    float value = 0;
    Tween filed = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f).SetTarget(&other);
    Tween deck = Tween::LocalMoveX(third.transform(), 1, 1.f).SetId("deck");
    Tween last = Tween::LocalMoveY(third.transform(), 1, 1.f);
    // Six tweens are running: two on t, two filed under other, two on third. The counts returned
    // below use them up: 2, 2, 1 and 1.
    run.Frames(6);
    EXPECT_TRUE(Tween::IsTweening(&t));
    EXPECT_EQ(Tween::KillTarget(&t, true), 2);
    EXPECT_FALSE(Tween::IsTweening(&t));
    EXPECT_FLOAT_EQ(t.localPosition.x, 1.f);
    EXPECT_EQ(t.localScale, (Vector3{2, 2, 2}));
    // An object: the tweens on its transform and those filed under it.
    EXPECT_EQ(Tween::KillTarget(other), 2);
    EXPECT_FALSE(onOther.IsActive());
    EXPECT_FALSE(filed.IsActive());
    EXPECT_LT(value, 1.f);
    EXPECT_EQ(Tween::KillById("deck"), 1);
    EXPECT_FALSE(deck.IsActive());
    EXPECT_TRUE(last.IsActive());
    EXPECT_EQ(Tween::KillAll(), 1);
    EXPECT_FALSE(last.IsActive());
    EXPECT_EQ(Tween::KillAll(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensWhilePlaying) {
    GameObject& other = GameObject::Create("other");
    Tween victim = Tween::LocalMoveX(other.transform(), 9, 1.f);
    Tween::LocalMoveX(t, 1, 0.1f).OnComplete([&] {
        // Ends victim from inside the completion of another tween, while a frame is being played.
        // The tween made next comes after the sweep, so it survives; made on frame 6, it lasts 6
        // frames and ends on 12.
        Tween::KillAll();
        Tween::LocalMoveY(t, 4, 0.1f).OnComplete([&] { Note("second"); });
    });
    run.Seconds(0.5f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"second@12"}));
    EXPECT_FLOAT_EQ(t.localPosition.y, 4.f);
}

TEST_F(TweenTest, ToDrivesAnyValueAndStopsWithItsOwner) {
    auto& owner = GameObject::Create("bar").AddComponent<Owner>();
    float fill = 0;
    Vector3 v{};
    Color c = Color::White();
    Tween::To(
        owner.GetLifetime(), [&] { return fill; }, [&](float x) { fill = x; }, 0.75f, 1.5f)
        .SetEase(Ease::InOutQuint);
    Tween::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{1, 2, 3}, 0.5f);
    Tween::To([&] { return c; }, [&](Color x) { c = x; }, Color{0, 0, 0, 0}, 0.5f);
    run.Seconds(0.5f);
    EXPECT_EQ(v, (Vector3{1, 2, 3}));
    EXPECT_EQ(c, (Color{0, 0, 0, 0}));
    // At a third of its time the ease has covered 16 * (1/3)^5 = 0.066 of the way, so fill is
    // small, about 0.049.
    EXPECT_GT(fill, 0.f);
    const float held = fill;
    GameObject::Destroy(owner.gameObject());
    // Long enough to have reached 0.75; with its owner gone the setter is not called again.
    run.Seconds(1.5f);
    EXPECT_EQ(fill, held);
}

// Keeps its alpha in a plain field so that a fade can be read back without a renderer.
struct Glow : Component, Fadeable {
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

TEST_F(TweenTest, FadeDrivesAlphaAndIsFiledUnderTheWholeObject) {
    auto& glow = card.AddComponent<Glow>();
    Tween::Fade(glow, glow.GetLifetime(), 0.f, 0.6f).SetEase(Ease::Linear);
    // 18 frames are 0.3 s, half of the fade.
    run.Frames(18);
    EXPECT_NEAR(glow.alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(Tween::IsTweening(&glow));
    EXPECT_EQ(Tween::KillTarget(&glow, true), 1);
    EXPECT_EQ(glow.alpha, 0.f);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelayUnlessItsOwnerIsGone) {
    auto& stays = GameObject::Create("a").AddComponent<Owner>();
    auto& goes = GameObject::Create("b").AddComponent<Owner>();
    Tween::DelayedCall(0.5f, stays.GetLifetime(), [&] { Note("stays"); });
    Tween::DelayedCall(0.5f, goes.GetLifetime(), [&] { Note("goes"); });
    // Destroyed before the first frame, so its call is dropped. The full second below leaves 30
    // frames in which a repeated call for stays would show.
    GameObject::Destroy(goes.gameObject());
    run.Seconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"stays@30"}));
}

}  // namespace
