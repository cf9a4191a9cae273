#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/easing.h"
#include "platform/engine/lifetime.h"

namespace Engine {

class TweenManager;

// How a tween with several loops plays each one: from the start again, back and forth, or
// each loop continuing from where the last ended.
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

class SequenceCore;

// A callback that runs only while its owner lives.
struct TweenCallback {
    Lifetime owner;
    std::function<void()> fn;
    explicit operator bool() const { return static_cast<bool>(fn); }
    void operator()() const {
        if (fn && owner.Alive()) fn();
    }
};

struct EaseSpec {
    Ease type = Easing::Default;
    float overshoot = Easing::DefaultOvershoot;
    std::function<float(float)> custom;
    float Evaluate(float t) const { return custom ? custom(t) : Easing::Evaluate(type, t, overshoot); }
};

// Times within this margin count as reached, so a tween of d seconds ends on the frame where
// the summed frame steps reach d even though float steps never add up exactly.
constexpr double kTimeEpsilon = 1e-6;

// The shared part of every tween: its timeline (delay, loops), its options and callbacks.
// Derived cores capture their start values in Startup and set their value in Apply.
// Owned by the manager (root tweens) or by a sequence (members); handles hold weak pointers.
class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Options.
    EaseSpec ease;
    double delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    const void* target = nullptr;
    std::string id;
    std::vector<Lifetime> links;  // the tween is dropped, silently, when any of these ends
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // False once killed or once a linked owner is gone.
    bool Alive() const;
    bool Killed() const { return killed_; }
    bool Started() const { return started_; }
    bool Completed() const { return completed_; }
    bool Paused() const { return paused_; }
    bool IsNested() const { return parent_ != nullptr; }
    bool IsPlaying() const;
    int CompletedLoops() const { return completedLoops_; }
    double Position() const { return position_; }

    // One loop's length, without delay.
    virtual double LoopDuration() const { return duration_; }
    void SetDuration(double d) { duration_ = d < 0 ? 0 : d; }
    // Loops as played: endless loops count as one inside a sequence.
    int EffectiveLoops() const;
    // Delay plus all loops; infinite for endless root tweens.
    double FullDuration() const;

    // Moves to `pos` on the timeline (delay included) and applies the value there. Moving
    // forward fires start, update, step-complete and complete callbacks as they are passed.
    void Goto(double pos);
    // The next position after `pos` on the timeline where something happens by itself (a start,
    // a loop's end, the end; a sequence's member or callback); `pos` itself when it cannot
    // tell and must be played frame by frame; infinity when nothing is left.
    virtual double NextEventAfter(double pos) const;
    // Jumps to the end and fires what is due; endless tweens have no end and are left alone.
    void CompleteNow();
    // Marks the tween dead and fires OnKill (when it is still alive).
    void Kill();
    // Back to the start values, ready to play again (sequence loops).
    virtual void Rewind();

    void SetPaused(bool p) { paused_ = p; }
    void AttachTo(TweenManager* m, long long frame) {
        manager_ = m;
        createdFrame_ = frame;
    }
    long long CreatedFrame() const { return createdFrame_; }
    void SetParent(SequenceCore* p) { parent_ = p; }
    SequenceCore* Parent() const { return parent_; }
    // The outermost sequence holding this tween (or itself).
    const TweenCore& Root() const;

protected:
    // Called once, when the tween starts for the first time (after its delay).
    virtual void Startup() {}
    // Sets the value for eased progress `t` of loop `loopIndex` (incremental loops build on it).
    int IncrementOf(int loopIndex) const { return loopType == LoopType::Incremental ? loopIndex : 0; }
    virtual void Apply(float t, int loopIndex) = 0;
    // Evaluates ease and yoyo for progress `frac` of loop `loopIndex` and applies it.
    void Render(double frac, int loopIndex);

private:
    double duration_ = 0;
    double position_ = 0;
    int completedLoops_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    TweenManager* manager_ = nullptr;
    SequenceCore* parent_ = nullptr;
    long long createdFrame_ = -1;
};

}  // namespace detail
}  // namespace Engine
