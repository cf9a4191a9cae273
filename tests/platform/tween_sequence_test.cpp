/*
 * Builds sequences from tweens, intervals, callbacks and other sequences, runs them headless and
 * checks when each part starts and ends. Callbacks write "name@frame" into a log shared by the
 * fixture, so one comparison covers both the order and the timing. A frame lasts 1/60 s, and an
 * event shows up in the first frame that reaches its time: 0.5 s is frame 30, while 0.57 s is
 * frame 35. Members are added before the sequence has run a frame, and the sequence then drives
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"

using namespace Engine;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    // The world is declared first because the runner holds a reference to it and members are
    // initialised in this order.
    World world;
    HeadlessRunner run{world};
    std::vector<std::string> log;

    Transform& Make(const std::string& name) { return GameObject::Create(name).transform(); }
    // Stamps the entry with the current frame, so a callback fired outside a frame, as by Kill,
    // carries the number of the last frame run.
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
    // A linear move of `seconds` on `t` that notes its start and completion.
    Tween Move(Transform& t, float x, float seconds, const std::string& name) {
        // Linear easing makes positions easy to predict from the time. The name is captured by
        // value because the callbacks run long after this call has returned.
        return Tween::LocalMoveX(t, x, seconds)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Note(name + ".start"); })
            .OnComplete([this, name] { Note(name + ".done"); });
    }
};

TEST_F(SequenceTest, InsertedTweensStartAtTheirTimesAndTheSequenceEndsWithItsLastMember) {
    // The deal: card k at 0.5 + 0.07 k seconds, each flying 0.5 s.
    Sequence deal = Sequence::Create();
    std::vector<long long> started;
    for (int k = 1; k <= 3; ++k) {
        Tween fly = Tween::LocalMove(Make("card" + std::to_string(k)), {1, 1, 0}, 0.5f).OnStart([&started] {
            started.push_back(Time::frameCount());
        });
        // The flight starts at 0.5 + 0.07 k, whatever was inserted before it. For k = 1 that is
        // 0.57 * 60 = 34.2, so frame 35 is the first to reach it.
        deal.Insert(0.5f + 0.07f * k, fly);
    }
    long long doneAt = -1;
    deal.OnComplete([&] { doneAt = Time::frameCount(); });
    // The length is set by the latest end, not by the sum of the members: the third card starts at
    // 0.71 and flies for 0.5, which gives 1.21 s.
    EXPECT_NEAR(deal.Duration(), 0.5f + 0.07f * 3 + 0.5f, 1e-6f);
    run.Seconds(2);
    // 0.57 s, 0.64 s, 0.71 s fall within frames 35, 39 and 43 (1/60 s each).
    EXPECT_EQ(started, (std::vector<long long>{35, 39, 43}));
    EXPECT_EQ(doneAt, 73);  // 1.21 s
    EXPECT_FALSE(deal.IsPlaying());
}

TEST_F(SequenceTest, AppendJoinIntervalsAndCallbacksLayOutTheTimeline) {
    // The times noted beside the calls are those before PrependInterval, which moves everything
    // already placed by 0.5 s. The early callback thus goes from 0.1 to 0.6 s, frame 36, and the
    // total from 1 to 1.5 s.
    Transform& a = Make("a");
    Transform& b = Make("b");
    Transform& c = Make("c");
    Sequence s = Sequence::Create();
    s.Append(Move(a, 1, 0.25f, "a"))          // 0 .. 0.25
        .AppendInterval(0.25f)                // .. 0.5
        .AppendCallback([&] { Note("cb"); })  // at 0.5
        .Append(Move(b, 1, 0.5f, "b"))        // 0.5 .. 1
        .Join(Move(c, 1, 0.25f, "c"))         // 0.5 .. 0.75
        .InsertCallback(0.1f, [&] { Note("early"); })
        .PrependInterval(0.5f)  // everything 0.5 s later
        .OnComplete([&] { Note("seq.done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    run.Seconds(2);
    // Entries of the same frame keep the order in which they were added: at frame 60 the callback
    // comes before b, and b before the joined c. The sequence's own completion follows its last
    // member's.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start@30", "early@36", "a.done@45", "cb@60", "b.start@60",
                                             "c.start@60", "c.done@75", "b.done@90", "seq.done@90"}));
}

TEST_F(SequenceTest, AMemberTakesOverFromTheOneBeforeItOnTheSameValue) {
    // Lean towards the pile, then back: the second turn starts from where the first ended.
    Transform& card = Make("card");
    Sequence lean = Sequence::Create();
    // A member must read its start value when its turn comes. Had the second one read it when
    // created, it would run from 0 to 0 and the card would jump back at once.
    lean.Append(Tween::LocalRotate(card, 12, 0.1f))
        .Append(Tween::LocalRotate(card, 0, 0.1f).SetEase(Ease::Linear));
    run.Frames(6);
    EXPECT_FLOAT_EQ(card.localRotation, 12.f);
    // Half of the second turn: 3 of 6 frames, so linear easing is half way from 12 to 0.
    run.Frames(3);
    EXPECT_NEAR(card.localRotation, 6.f, 1e-3f);
    run.Frames(3);
    EXPECT_FLOAT_EQ(card.localRotation, 0.f);
}

TEST_F(SequenceTest, KillLeavesMembersWhereTheyAre) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    Sequence s = Sequence::Create();
    s.Append(Move(a, 4, 0.5f, "a")).Append(Move(b, 4, 0.5f, "b")).OnComplete([&] { Note("seq.done"); });
    run.Frames(15);
    s.Kill();
    run.Frames(60);
    // Neither a's completion nor the sequence's is reported, and b never starts. The 60 further
    // frames prove that nothing is left running.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start@1"}));
    // 15 of 30 frames towards 4 is 2, and the kill leaves it there.
    EXPECT_NEAR(a.localPosition.x, 2.f, 1e-4f);
    EXPECT_FLOAT_EQ(b.localPosition.x, 0.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillWithCompleteFinishesEveryMemberInOrder) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    Sequence s = Sequence::Create();
    s.Append(Move(a, 4, 0.5f, "a")).Append(Move(b, 4, 0.5f, "b")).OnComplete([&] { Note("seq.done"); });
    run.Frames(15);
    s.Kill(true);
    run.Frames(60);
    // Completing runs the rest of the timeline at once, which is why everything after a.start
    // carries frame 15. Even b, whose turn had not come, reports its start before its end, so code
    // that pairs the two callbacks still works.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.start@1", "a.done@15", "b.start@15", "b.done@15", "seq.done@15"}));
    EXPECT_FLOAT_EQ(a.localPosition.x, 4.f);
    EXPECT_FLOAT_EQ(b.localPosition.x, 4.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AMemberWhoseObjectIsDestroyedIsSkippedAndTheRestPlaysOn) {
    GameObject& doomed = GameObject::Create("doomed");
    Transform& other = Make("other");
    Sequence s = Sequence::Create();
    s.Append(Move(doomed.transform(), 1, 0.5f, "doomed")).Join(Move(other, 1, 0.5f, "other"));
    s.OnComplete([&] { Note("seq.done"); });
    run.Frames(10);
    // Destroyed in the middle of its move: its completion must not fire, and the joined member
    // must still end the sequence at frame 30.
    GameObject::Destroy(doomed);
    run.Seconds(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"doomed.start@1", "other.start@1", "other.done@30", "seq.done@30"}));
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    Sequence inner = Sequence::Create();
    inner.Append(Move(a, 1, 0.25f, "a")).Append(Move(b, 1, 0.25f, "b"));
    Sequence outer = Sequence::Create();
    // The inner sequence takes part as one member of 0.5 s, its own times counted from where it is
    // placed: 0.5 + 0.25 s is frame 45 for the change from a to b.
    outer.AppendInterval(0.5f).Append(inner).OnComplete([&] { Note("outer.done"); });
    EXPECT_FLOAT_EQ(outer.Duration(), 1.f);
    run.Seconds(1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start@30", "a.done@45", "b.start@45", "b.done@60",
                                             "outer.done@60"}));
}

TEST_F(SequenceTest, RestartLoopsRewindMembersAndFireTheirCallbacksEachTime) {
    Transform& a = Make("a");
    int callbacks = 0;
    Sequence s = Sequence::Create();
    s.Append(Move(a, 2, 0.5f, "a")).AppendCallback([&] { ++callbacks; }).SetLoops(3);
    run.Frames(45);
    EXPECT_NEAR(a.localPosition.x, 1.f, 1e-4f);  // half way through the second loop
    run.Frames(45);
    EXPECT_FLOAT_EQ(a.localPosition.x, 2.f);
    EXPECT_EQ(callbacks, 3);
    // The start is reported once for the whole run, but the completion once in each loop, at
    // frames 30, 60 and 90.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start@1", "a.done@30", "a.done@60", "a.done@90"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayMembersBackwardsWithoutRepeatingCallbacks) {
    Transform& a = Make("a");
    int callbacks = 0;
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveX(a, 2, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++callbacks; });
    s.SetLoops(2, LoopType::Yoyo);
    // The first loop ends at frame 30 with x at 2. Another 15 frames take the second loop half way
    // back, to 1.
    run.Frames(45);
    EXPECT_NEAR(a.localPosition.x, 1.f, 1e-4f);
    EXPECT_EQ(callbacks, 1);
    run.Frames(15);
    EXPECT_FLOAT_EQ(a.localPosition.x, 0.f);
    // Playing backwards passes the callback's place again, yet the count stays at 1.
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OnlyFreshTweensJoinASequence) {
    Orvane::Services::LogCapture capture;
    // The refusals below are logged on purpose, so they are kept off the console. The setting is
    // static and outlives the test, hence the reset at the end; a failed EXPECT does not return
    // early, so that line is still reached.
    Orvane::Services::Log::SetConsole(false);
    Transform& a = Make("a");
    Tween running = Tween::LocalMoveX(a, 1, 1.f);
    // One frame is enough to make the tween a running one, which a sequence turns away: one line
    // is logged, the length stays 0 and the tween plays on.
    run.Frame();
    Sequence s = Sequence::Create();
    s.Append(running);
    EXPECT_FLOAT_EQ(s.Duration(), 0.f);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(running.IsPlaying());  // still on its own
    Sequence self = Sequence::Create();
    // A sequence holding itself would have no end, so this is refused in the same way.
    self.Append(self);
    EXPECT_EQ(capture.lines().size(), 2u);
    Orvane::Services::Log::SetConsole(true);
}

TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstFrame) {
    Sequence s = Sequence::Create();
    s.OnComplete([&] { Note("done"); });
    // The second frame shows that completion is reported once only, and not again while nothing is
    // left to play.
    run.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"done@1"}));
}

}  // namespace
