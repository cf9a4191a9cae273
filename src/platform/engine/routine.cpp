/*
 * Runs coroutines that pause on waits. Each co_await stores a Wait in the coroutine's promise;
 * Tick goes through the entries and resumes those whose wait is over. A routine awaiting another
 * holds it as a Child wait, forming a chain in which only the innermost wait is tested. The
 * scheduler owns the handles it keeps and destroys them on finish, stop, failure or loss of the
 * owner.
 */
#include "platform/engine/routine.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace Engine {
namespace {
// A wait never ends in the frame it began: even a zero delay resumes on a later frame.
constexpr double kTimeEpsilon = 1e-6;

Routine::Wait MakeWait(Routine::Wait::Kind kind) {
    Routine::Wait w;
    w.kind = kind;
    // Remembers the frame so that WaitOver can refuse to end the wait within it.
    w.frame = World::Current().frameCount;
    return w;
}

bool WaitOver(const Routine::Wait& w) {
    const World& world = World::Current();
    if (world.frameCount <= w.frame) return false;
    switch (w.kind) {
        case Routine::Wait::Kind::None:
        case Routine::Wait::Kind::Frame:
            return true;
        case Routine::Wait::Kind::Scaled:
            // The epsilon keeps a rounding error just below the deadline from costing another
            // frame.
            return world.time + kTimeEpsilon >= w.at;
        case Routine::Wait::Kind::Unscaled:
            return world.unscaledTime + kTimeEpsilon >= w.at;
        case Routine::Wait::Kind::Until:
            return w.condition();
        case Routine::Wait::Kind::While:
            return !w.condition();
        case Routine::Wait::Kind::Child:
            // Never over by itself: Advance runs the child and decides.
            return false;
    }
    return false;
}

void RethrowIfFailed(Routine::handle_type h) {
    if (auto e = h.promise().error) {
        // Cleared first, so the same error isn't thrown twice.
        h.promise().error = nullptr;
        std::rethrow_exception(e);
    }
}

// Both parameters are taken by value, so they live in the coroutine's frame until the delay ends.
Routine DelayRoutine(float seconds, std::function<void()> fn) {
    co_await WaitForSeconds{seconds};
    fn();
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = MakeWait(Wait::Kind::Frame);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = MakeWait(Wait::Kind::Scaled);
    // The deadline is fixed now, on the scaled clock: awaiting 2 seconds at time 10 gives 12.
    wait.at = World::Current().time + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = MakeWait(Wait::Kind::Unscaled);
    wait.at = World::Current().unscaledTime + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = MakeWait(Wait::Kind::Until);
    wait.condition = std::move(w.condition);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = MakeWait(Wait::Kind::While);
    wait.condition = std::move(w.condition);
    return {};
}
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    handle_type h = child.Release();
    // The child runs at once up to its first wait, within the parent's current step.
    h.resume();
    if (h.done()) {
        // Taken out before destroy, which frees the promise holding it. Rethrowing here lets the
        // parent's own code catch the error.
        auto e = h.promise().error;
        h.destroy();
        if (e) std::rethrow_exception(e);
        return {true};
    }
    wait = Wait{};
    wait.kind = Wait::Kind::Child;
    // From here on the wait is the only holder of the child's handle; Advance or DestroyChain must
    // destroy it.
    wait.child = h;
    return {false};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this test, moving a routine onto itself would destroy its own coroutine.
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) DestroyChain(e.handle);
}

void RoutineScheduler::DestroyChain(Routine::handle_type h) {
    if (!h) return;
    auto& w = h.promise().wait;
    // Children go first: their handles are stored in the parent's promise, which is gone once the
    // parent is destroyed.
    if (w.kind == Routine::Wait::Kind::Child) DestroyChain(w.child);
    h.destroy();
}

RoutineHandle RoutineScheduler::Start(Lifetime owner, Routine routine, const Component* ownerComponent) {
    // The routine never runs in this case; its destructor frees the coroutine.
    if (!owner.Alive()) return {};
    Routine::handle_type h = routine.Release();
    if (!h) return {};
    const std::uint64_t id = ++lastId_;
    // The first stretch runs inside Start, before an entry exists, so a routine without waits
    // finishes here and its id is never running.
    h.resume();
    if (h.done()) {
        auto e = h.promise().error;
        h.destroy();
        if (e) std::rethrow_exception(e);
        return {id};
    }
    entries_.push_back({id, h, std::move(owner), ownerComponent});
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id) e.stopped = true;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Null would otherwise match every entry stored without a component.
    if (!owner) return;
    for (auto& e : entries_)
        if (e.ownerComponent == owner) e.stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& e : entries_)
        if (e.id == handle.id) return !e.stopped && e.owner.Alive();
    return false;
}

RoutineHandle RoutineScheduler::Delay(Lifetime owner, float seconds, std::function<void()> fn) {
    return Start(std::move(owner), DelayRoutine(seconds, std::move(fn)));
}

bool RoutineScheduler::Advance(Routine::handle_type h) {
    auto& w = h.promise().wait;
    if (w.kind == Routine::Wait::Kind::Child) {
        // An error in the child passes through here without resuming the parent; Tick then
        // destroys the whole chain.
        if (!Advance(w.child)) return false;
        w.child.destroy();
        w = Routine::Wait{};
    } else if (!WaitOver(w)) {
        return false;
    }
    // Reset before resuming, because the coroutine stores its next wait during resume and a later
    // reset would wipe it.
    w = Routine::Wait{};
    h.resume();
    RethrowIfFailed(h);
    return h.done();
}

double RoutineScheduler::TimeToNextWake(const World& world, bool& waitsForFrame) const {
    // Stays at kNoEvent when no entry has a deadline. The flag waitsForFrame is only ever set to
    // true, so the caller must initialise it.
    double next = System::kNoEvent;
    for (const Entry& e : entries_) {
        if (e.stopped || !e.owner.Alive()) return 0;  // dropped on the next frame
        Routine::handle_type h = e.handle;
        while (h.promise().wait.kind == Routine::Wait::Kind::Child) h = h.promise().wait.child;
        const Routine::Wait& w = h.promise().wait;
        switch (w.kind) {
            case Routine::Wait::Kind::Scaled:
                // Converts scaled time to real time: 3 seconds left at scale 2 means 1.5. While
                // the scale is 0 the wait can't end and adds no wake time.
                if (world.timeScale > 0) next = std::min(next, (w.at - world.time) / world.timeScale);
                break;
            case Routine::Wait::Kind::Unscaled:
                next = std::min(next, w.at - world.unscaledTime);
                break;
            case Routine::Wait::Kind::Frame:
                waitsForFrame = true;
                break;
            default:
                return 0;  // a condition, polled every frame
        }
    }
    return next;
}

void RoutineScheduler::Tick() {
    ++ticking_;
    // Lowers the counter on every way out, including the rethrow below.
    struct Guard {
        int& n;
        ~Guard() { --n; }
    } guard{ticking_};
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->stopped || !it->owner.Alive()) {
            DestroyChain(it->handle);
            it = entries_.erase(it);
            continue;
        }
        bool finished = false;
        try {
            finished = Advance(it->handle);
        } catch (...) {
            DestroyChain(it->handle);
            // Removed before the error leaves, so the failed routine isn't resumed again. Entries
            // after it wait for the next Tick.
            entries_.erase(it);
            throw;
        }
        // The routine may have been stopped while it ran; it is finished either way.
        if (finished) {
            // No chain to destroy: Advance already freed a finished child and reset the wait.
            it->handle.destroy();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
