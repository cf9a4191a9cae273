/*
 * Drives skeleton animations frame by frame in a headless world and checks when their callbacks
 * fire. Each test sets or queues animations on numbered tracks, runs a number of frames, then
 * compares a log of "name@frame" strings with the expected one. A frame advances time by 1/60
 * second, so expected frame numbers are lengths times 60. The fixture supplies its own lengths,
 * which keeps these results independent of the game's animation data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"

using namespace Engine;

namespace {

// Member order matters: the initializer of anim calls Make, which creates a game object, so world
// and run are declared before it. Console logging is off while a test runs, and warnings are read
// from the capture instead.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() { Orvane::Services::Log::SetConsole(false); }
    ~AnimationTest() override { Orvane::Services::Log::SetConsole(true); }

    Orvane::Services::LogCapture logs;
    World world;
    HeadlessRunner run{world};
    SkeletonAnimation& anim = Make("card");
    std::vector<std::string> log;

    // Every skeleton made here gets the same three animations whatever its name, so "card" and
    // "ice" differ only in name. At 60 frames a second Tap takes 54 frames, Deal 30 and Idle 60.
    SkeletonAnimation& Make(const std::string& skeleton) {
        auto& a = GameObject::Create(skeleton).AddComponent<SkeletonAnimation>(skeleton);
        a.Initialize(std::make_shared<const SkeletonData>(
            skeleton,
            std::map<std::string, float, std::less<>>{{"Tap", 0.9f}, {"Deal", 0.5f}, {"Idle", 1.f}}));
        return a;
    }
    AnimationState& state() { return anim.animationState(); }
    // The frame number is read when the returned function runs, not when Note is called, so the
    // log shows the moment of the callback. Handlers that build their text from an event call the
    // result at once with a second pair of parentheses.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
};

TEST_F(AnimationTest, CompletesOnTheFrameItsLengthIsReached) {
    struct Case {
        const char* name;
        long long frame;
    };
    for (const Case c : {Case{"Deal", 30}, Case{"Tap", 54}, Case{"Idle", 60}}) {
        log.clear();
        // The frame counter carries on between cases, so expectations are relative to it. Deal
        // starts at 0 and completes at 30; after 40 frames Tap starts and completes at 94; Idle
        // starts at 104 and completes at 164. The 10 spare frames would expose a second
        // completion.
        const long long from = Time::frameCount();
        state().SetAnimation(0, c.name, false).OnComplete(Note(c.name));
        run.Frames(static_cast<int>(c.frame) + 10);
        EXPECT_EQ(log,
                  (std::vector<std::string>{std::string(c.name) + "@" + std::to_string(from + c.frame)}));
    }
}

TEST_F(AnimationTest, ALoopCompletesAtTheEndOfEveryCycle) {
    TrackEntry idle = state().SetAnimation(0, "Idle", true);
    idle.OnComplete(Note("idle"));
    run.Frames(185);
    EXPECT_EQ(log, (std::vector<std::string>{"idle@60", "idle@120", "idle@180"}));
    // Track time keeps growing across cycles while animation time wraps: after 185 frames they are
    // 185/60 and, with three full seconds taken off, 5/60.
    EXPECT_NEAR(idle.TrackTime(), 185 / 60.f, 1e-4f);
    EXPECT_NEAR(idle.AnimationTime(), 5 / 60.f, 1e-4f);
}

// Start fires inside SetAnimation, hence frame 0. On completion the entry's own callback runs
// before the subscribers of the state.
TEST_F(AnimationTest, StateEventsReachEveryTrackAndTheEntryInOrder) {
    state().Start.Subscribe([&](TrackEntry e) { Note("start " + e.AnimationName())(); });
    state().Complete.Subscribe([&](TrackEntry e) { Note("state complete " + e.AnimationName())(); });
    state().SetAnimation(1, "Deal", false).OnComplete(Note("entry complete Deal"));
    run.Frames(30);
    EXPECT_EQ(log,
              (std::vector<std::string>{"start Deal@0", "entry complete Deal@30", "state complete Deal@30"}));
}

// With a delay of 0 the queued entry starts on the frame its predecessor completes, so Tap ends at
// 30 + 54 = 84. A frame lost at the handover would show as 85.
TEST_F(AnimationTest, AQueuedAnimationFollowsWithoutLosingTime) {
    state().SetAnimation(0, "Deal", false).OnComplete(Note("deal"));
    state().AddAnimation(0, "Tap", false, 0).OnStart(Note("tap start")).OnComplete(Note("tap"));
    run.Frames(90);
    EXPECT_EQ(log, (std::vector<std::string>{"deal@30", "tap start@30", "tap@84"}));
    EXPECT_EQ(state().GetCurrent(0).AnimationName(), "Tap");
}

// The callback replaces the very entry that is completing, so the state has to tolerate changes to
// a track while it is reporting on it.
TEST_F(AnimationTest, ACompletionMayStartTheNextAnimation) {
    // "In" once, then "Idle" looping: the pattern of every overlay.
    state().SetAnimation(0, "Deal", false).OnComplete([&] {
        state().SetAnimation(0, "Idle", true).OnComplete(Note("idle"));
    });
    run.Frames(91);
    EXPECT_EQ(log, (std::vector<std::string>{"idle@90"}));  // one second after it was set at 0.5 s
    EXPECT_TRUE(state().GetCurrent(0).Loop());
}

// Clearing also drops the queued Deal, not just the current entries. The 120 further frames go
// well past the points where Tap (54) and Idle (60) would have completed.
TEST_F(AnimationTest, ClearedTracksCallNothingMore) {
    TrackEntry tap = state().SetAnimation(0, "Tap", false).OnComplete(Note("tap"));
    state().AddAnimation(0, "Deal", false, 0).OnStart(Note("deal"));
    state().SetAnimation(2, "Idle", true).OnComplete(Note("idle"));
    run.Frames(20);
    state().ClearTracks();
    anim.skeleton().SetToSetupPose();
    run.Frames(120);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(tap.IsValid());
    EXPECT_FALSE(state().GetCurrent(0).IsValid());
    EXPECT_TRUE(anim.skeleton().InSetupPose());
    tap.SetTrackTime(0.9f);  // a stale handle is harmless
    EXPECT_EQ(tap.TrackTime(), 0.f);
}

TEST_F(AnimationTest, ClearingOneTrackLeavesTheOthers) {
    state().SetAnimation(0, "Deal", false).OnComplete(Note("deal"));
    state().SetAnimation(1, "Deal", false).OnComplete(Note("other"));
    state().ClearTrack(0);
    run.Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"other@30"}));
}

TEST_F(AnimationTest, SettingTheTrackTimeToTheEndShowsTheLastFrame) {
    TrackEntry deal = state().SetAnimation(0, "Deal", false);
    deal.OnComplete(Note("deal"));
    deal.SetTrackTime(deal.AnimationEnd());
    // Applying updates the poses without advancing time or firing callbacks; the completion is
    // logged only on the next frame, as deal@1.
    anim.ApplyAnimation();
    ASSERT_EQ(anim.skeleton().poses().size(), 1u);
    EXPECT_EQ(anim.skeleton().poses()[0].animation, "Deal");
    EXPECT_FLOAT_EQ(anim.skeleton().poses()[0].normalizedTime, 1.f);
    run.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"deal@1"}));
    EXPECT_FLOAT_EQ(anim.skeleton().poses()[0].normalizedTime, 1.f);  // held on the last frame
    // Back to the first frame replays it.
    deal.SetTrackTime(0);
    run.Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"deal@1", "deal@33"}));
}

TEST_F(AnimationTest, MovingALoopToAnotherStartIsNotACompletion) {
    TrackEntry idle = state().SetAnimation(0, "Idle", true).OnComplete(Note("idle"));
    idle.SetTrackTime(0.5f);
    // Half of the one-second loop is left, which is 30 frames. Stopping one short shows that the
    // jump itself reported nothing.
    run.Frames(29);
    EXPECT_TRUE(log.empty());
    run.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"idle@30"}));
}

// The entry is asked to loop, yet it completes a single time. Code waiting for a completion
// therefore goes on despite a bad name, and is not called every frame.
TEST_F(AnimationTest, AnUnknownNameWarnsAndCompletesOnTheNextTickOnce) {
    state().SetAnimation(0, "Nope", true).OnComplete(Note("nope"));
    EXPECT_TRUE(logs.Contains("[Animation] Unknown animation \"Nope\" in skeleton \"card\""));
    EXPECT_EQ(logs.lines()[0].level, Orvane::Services::LogLevel::Warning);
    run.Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"nope@1"}));
    EXPECT_FALSE(state().GetCurrent(0).IsKnown());
}

// Initialize is not called here, so the skeleton name is what gets looked up. Completion waits for
// the next frame, which leaves time to attach the callback after SetAnimation returns.
TEST_F(AnimationTest, AnUnknownSkeletonWarnsAndItsAnimationsCompleteAtOnce) {
    auto& ghost = GameObject::Create("ghost").AddComponent<SkeletonAnimation>("no_such_skeleton");
    ghost.animationState().SetAnimation(0, "Idle", false).OnComplete(Note("ghost"));
    EXPECT_TRUE(logs.Contains("[Animation] Unknown skeleton \"no_such_skeleton\""));
    run.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"ghost@1"}));
}

TEST_F(AnimationTest, SkinsAreChosenByName) {
    anim.skeleton().SetSkin("K_Hearts_Frozen");
    EXPECT_EQ(anim.skeleton().skinName(), "K_Hearts_Frozen");
    anim.skeleton().SetSkin("6_Cross");
    EXPECT_EQ(anim.skeleton().skinName(), "6_Cross");
}

// Both ways of destroying are covered, the whole object and the component alone. It happens at
// frame 10, before Deal's completion at 30, and the later frames would reveal a leftover callback.
TEST_F(AnimationTest, ADestroyedAnimationNeverCallsBack) {
    SkeletonAnimation& other = Make("ice");
    other.animationState().SetAnimation(0, "Deal", false).OnComplete(Note("ice"));
    state().SetAnimation(0, "Deal", false).OnComplete(Note("card"));
    state().Complete.Subscribe([&](TrackEntry) { Note("state")(); });
    run.Frames(10);
    GameObject::Destroy(anim.gameObject());
    GameObject::Destroy(other);  // the component alone
    run.Frames(60);
    EXPECT_TRUE(log.empty());
}

// Thirty frames are half a second, halved by the component's scale to 0.25. The entry scale of 0
// and the inactive object then add nothing. In the last step unscaled time ignores the global
// scale of 0 but still obeys the component's, so another 0.25 gives 0.5.
TEST_F(AnimationTest, TimeScalesAndInactiveObjectsHoldTheAnimation) {
    TrackEntry e = state().SetAnimation(0, "Idle", false);
    anim.timeScale = 0.5f;
    run.Frames(30);
    EXPECT_NEAR(e.TrackTime(), 0.25f, 1e-5f);
    e.SetTimeScale(0);  // a frozen frame
    run.Frames(30);
    EXPECT_NEAR(e.TrackTime(), 0.25f, 1e-5f);
    e.SetTimeScale(1);
    anim.gameObject().SetActive(false);
    run.Frames(30);
    EXPECT_NEAR(e.TrackTime(), 0.25f, 1e-5f);
    anim.gameObject().SetActive(true);
    anim.unscaledTime = true;
    Time::SetTimeScale(0);
    run.Frames(30);
    EXPECT_NEAR(e.TrackTime(), 0.5f, 1e-5f);
}

TEST_F(AnimationTest, PosesTellARendererWhatEachTrackShows) {
    anim.skeleton().SetSkin("A_Spades");
    state().SetAnimation(0, "Idle", true);
    state().SetAnimation(1, "Deal", false);
    // After 45 frames Idle is at 0.75 of its cycle. Deal ended at frame 30 but stays in the poses
    // at 1, since a finished entry holds its last frame until it is replaced or cleared.
    run.Frames(45);
    const auto& poses = anim.skeleton().poses();
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0].track, 0);
    EXPECT_EQ(poses[0].animation, "Idle");
    EXPECT_NEAR(poses[0].normalizedTime, 0.75f, 1e-4f);
    EXPECT_TRUE(poses[0].loop);
    EXPECT_EQ(poses[1].animation, "Deal");
    EXPECT_FLOAT_EQ(poses[1].normalizedTime, 1.f);
}

// The 0.25 second delay is 15 frames, and Deal's own 30 come on top of it, so it completes at 45.
TEST_F(AnimationTest, DelayedQueueingOnAnEmptyTrackWaitsBeforeItsTimeRuns) {
    state().AddAnimation(0, "Deal", false, 0.25f).OnComplete(Note("deal"));
    run.Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"deal@45"}));
}

}  // namespace
