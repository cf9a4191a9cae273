/*
 * Drives one tween's timeline. Goto turns a position into a loop index and a progress, Render
 * eases that and passes it to Apply, and the callbacks follow. Since a callback may kill the
 * tween, Goto checks Alive again before going on. NextEventAfter works out the same boundaries
 * with the same time margin, so both must change together.
 */
#include "platform/engine/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/sequence.h"
#include "platform/engine/tween_manager.h"

namespace Engine::detail {

// A lost owner makes this false without OnKill, as Kill returns early on a dead tween.
bool TweenCore::Alive() const {
    if (killed_) return false;
    for (const Lifetime& l : links)
        if (!l.Alive()) return false;
    return true;
}

bool TweenCore::IsPlaying() const {
    if (!Alive() || completed_) return false;
    if (parent_) return parent_->IsPlaying();
    return !paused_;
}

const TweenCore& TweenCore::Root() const {
    return parent_ ? parent_->Root() : *this;
}

int TweenCore::EffectiveLoops() const {
    if (loops == 0) return 1;
    if (loops < 0) return parent_ ? 1 : -1;
    return loops;
}

double TweenCore::FullDuration() const {
    const int n = EffectiveLoops();
    if (n < 0) return std::numeric_limits<double>::infinity();
    return delay + LoopDuration() * n;
}

void TweenCore::Render(double frac, int loopIndex) {
    double p = std::clamp(frac, 0.0, 1.0);
    // Yoyo flips progress before easing: a quarter into loop 1 gives 0.75, so the curve itself is
    // retraced.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) p = 1 - p;
    Apply(ease.Evaluate(static_cast<float>(p)), loopIndex);
}

void TweenCore::Goto(double pos) {
    if (!Alive()) return;
    if (completed_ && pos >= position_) return;
    const double previous = position_;
    position_ = pos;
    if (pos + kTimeEpsilon < delay) {
        // Still waiting; a sequence playing backwards brings a started member back to its start.
        if (started_ && pos < previous) {
            completed_ = false;
            completedLoops_ = 0;
            Render(0, 0);
        }
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
        onStart();
        if (!Alive()) return;
    }
    const double length = LoopDuration();
    const int loopCount = EffectiveLoops();
    const double local = pos - delay;
    bool finished = false;
    int loopIndex = 0;
    double frac = 1;
    // Zero length is handled apart to avoid dividing by it; endless loops then never finish.
    if (length <= 0) {
        finished = loopCount >= 0;
        loopIndex = std::max(0, loopCount - 1);
    } else if (loopCount >= 0 && local + kTimeEpsilon >= length * loopCount) {
        finished = true;
        loopIndex = loopCount - 1;
    } else {
        // With length 1, local 2.25 gives loop 2 and progress 0.25. The margin can round up just
        // before a boundary, hence the clamp at 0 below.
        loopIndex = std::max(0, static_cast<int>(std::floor((local + kTimeEpsilon) / length)));
        frac = std::max(0.0, local - loopIndex * length) / length;
    }
    Render(frac, loopIndex);
    if (!Alive()) return;
    onUpdate();
    if (!Alive()) return;
    const int doneLoops = finished ? loopCount : loopIndex;
    if (doneLoops < completedLoops_) completedLoops_ = doneLoops;  // played backwards
    // A long step may pass several loop ends; each fires its own callback.
    while (completedLoops_ < doneLoops) {
        ++completedLoops_;
        onStepComplete();
        if (!Alive()) return;
    }
    if (!finished) {
        completed_ = false;
        return;
    }
    if (!completed_) {
        // Set before the callback, so a repeated Goto from inside it returns early.
        completed_ = true;
        onComplete();
    }
}

double TweenCore::NextEventAfter(double pos) const {
    if (pos + kTimeEpsilon < delay) return delay;
    const double length = LoopDuration();
    const int loopCount = EffectiveLoops();
    if (length <= 0) return std::numeric_limits<double>::infinity();
    // With delay 0.5 and length 2, position 1 gives loop end 1, at 2.5.
    const double next = std::floor((pos - delay + kTimeEpsilon) / length) + 1;
    if (loopCount >= 0 && next > loopCount) return std::numeric_limits<double>::infinity();
    return delay + next * length;
}

void TweenCore::CompleteNow() {
    if (!Alive() || completed_ || EffectiveLoops() < 0) return;
    Goto(FullDuration());
}

void TweenCore::Kill() {
    if (!Alive()) return;
    // Set before OnKill, so a Kill from inside the callback does nothing.
    killed_ = true;
    onKill();
    if (manager_ && !parent_) manager_->Compact();
}

void TweenCore::Rewind() {
    position_ = 0;
    completedLoops_ = 0;
    completed_ = false;
    // started_ stays true, so the captured start values are reused and OnStart doesn't fire again.
    if (started_ && Alive()) Render(0, 0);
}

}  // namespace Engine::detail
