/*
 * Runs one engine world, moving its systems, components, routines and scenes forward a frame at a
 * time. Step sets the clock first and then runs the stages in a fixed order, with rendering last.
 * Destroy requests only raise a flag that FlushDestroyed acts on, and TimeToNextEvent tells how
 * long nothing is due. The Time and Application functions act on the thread's current world and
 * throw when there is none.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/time.h"

namespace Engine {
namespace {
thread_local World* current = nullptr;
}

World::World() : previous_(current), routines_(std::make_unique<RoutineScheduler>()) {
    // Set before the SceneManager is built, so code run by its constructor can find this world.
    // Worlds on one thread must be destroyed in reverse order, since the destructor puts previous_
    // back.
    current = this;
    scenes_.reset(new SceneManager());
}

World::~World() {
    // Full teardown with callbacks, so single instances and subscriptions are released.
    for (Scene* s : {&scenes_->activeScene(), &scenes_->persistentScene()})
        for (auto& o : s->objects_)
            if (!o->transform().parent()) GameObject::Destroy(*o);
    // The callbacks run while routines, scenes and systems still exist.
    FlushDestroyed();
    routines_.reset();
    scenes_.reset();
    systems_.clear();
    current = previous_;
}

World& World::Current() {
    if (!current) throw std::logic_error("no engine world on this thread");
    return *current;
}

World* World::TryCurrent() {
    return current;
}

void World::AddSystem(std::type_index key, std::unique_ptr<System> sys) {
    System* raw = sys.get();
    systems_.emplace(key, std::move(sys));
    ordered_.push_back(raw);
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](System* a, System* b) { return a->phase() < b->phase(); });
}

void World::TickPhase(Phase p) {
    // A system created while a phase ticks (say, the first tween started by an animation's
    // completion) re-sorts the list; iterate a copy so nothing ticks twice.
    const std::vector<System*> snapshot = ordered_;
    for (System* s : snapshot)
        if (s->phase() == p) s->Tick(deltaTime, unscaledDeltaTime);
}

void World::Register(Component* c) {
    // Serials only grow, so appending keeps components_ sorted, which the binary search in Enabled
    // depends on.
    c->serial_ = ++serials_;
    components_.push_back(c);
}

void World::Enabled(Component* c) {
    // Marked for removal earlier in the pass but enabled again before the sweep, so it keeps its
    // place.
    if (c->listing_ == Component::Listing::Leaving) c->listing_ = Component::Listing::Visited;
    if (c->listing_ != Component::Listing::Dormant) return;
    c->listing_ = Component::Listing::Visited;
    const auto at =
        std::lower_bound(components_.begin(), components_.end(), c,
                         [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    const auto index = static_cast<std::size_t>(at - components_.begin());
    components_.insert(at, c);
    if (!inUpdate_) return;
    // The phase goes on as if the component had been in its place all along.
    ++updateEnd_;
    // Inserting at 3 while 5 is being updated moves that component to 6; without this step it
    // would be updated twice. The inserted one waits for the next frame, while one placed after
    // updateAt_ still gets its turn now.
    if (index <= updateAt_) ++updateAt_;
}

void World::RequestDestroy(GameObject*) {
    destroyPending_ = true;
}
void World::RequestDestroy(Component*) {
    destroyPending_ = true;
}

void World::UpdateComponents() {
    inUpdate_ = true;
    // Wake requests last only until the next pass, so a component still waiting has to ask again.
    wakeAt_ = System::kNoEvent;
    bool leaving = false;
    // Components registered during the pass land beyond updateEnd_ and are first updated next
    // frame.
    updateEnd_ = components_.size();
    for (updateAt_ = 0; updateAt_ < updateEnd_; ++updateAt_) {
        Component* c = components_[updateAt_];
        if (!c->isActiveAndEnabled()) {
            // A disabled component that has already started stays listed and is merely skipped.
            if (!c->started_ && !c->destroyed_) {
                c->listing_ = Component::Listing::Leaving;
                leaving = true;
            }
            continue;
        }
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!c->isActiveAndEnabled()) continue;
        }
        c->Update();
        if (!c->updates_) {
            c->listing_ = Component::Listing::Leaving;
            leaving = true;
        }
    }
    inUpdate_ = false;
    if (!leaving) return;
    std::erase_if(components_, [this](Component* c) {
        if (c->listing_ != Component::Listing::Leaving) return false;
        // Back the day it is enabled again, if it has not started yet.
        c->listing_ = c->started_ ? Component::Listing::Visited : Component::Listing::Dormant;
        return true;
    });
}

void World::WakeAt(double gameTime) {
    wakeAt_ = std::min(wakeAt_, gameTime);
}

double World::TimeToNextEvent() const {
    bool waitsForFrame = false;
    double next = routines_->TimeToNextWake(*this, waitsForFrame);
    for (const System* s : ordered_) next = std::min(next, s->TimeToNextEvent(*this));
    if (wakeAt_ != System::kNoEvent) {
        // wakeAt_ is in game time: 2 game seconds ahead at timeScale 2 is 1 real second, and at
        // timeScale 0 the remaining wait sets no limit.
        const double gameSeconds = wakeAt_ - time;
        if (gameSeconds <= detail::kWakeEpsilon) return 0;
        if (timeScale > 0) next = std::min(next, gameSeconds / timeScale);
    }
    // A routine waiting for the next frame rides along with whatever is due next; alone it is
    // stepped frame by frame.
    if (waitsForFrame && next == System::kNoEvent) return 0;
    return next <= detail::kWakeEpsilon ? 0 : next;
}

void World::FlushDestroyed() {
    while (destroyPending_) {
        destroyPending_ = false;
        std::vector<Component*> dying;
        for (Scene* s : {&scenes_->activeScene(), &scenes_->persistentScene()})
            for (auto& o : s->objects_)
                for (auto& c : o->components_)
                    if (c->destroyed_ && !c->finalized_) dying.push_back(c.get());
        for (Component* c : dying) {
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
            routines_->StopAllOf(c);
        }
        // A separate loop, so the OnDisable calls for the whole batch come before its first
        // OnDestroy.
        for (Component* c : dying) {
            c->finalized_ = true;
            if (c->awoken_) c->OnDestroy();
        }
        // components_ holds raw pointers, so finalized ones are taken out before the objects
        // owning them are freed below.
        std::erase_if(components_, [](Component* c) { return c->destroyed_ && c->finalized_; });
        for (Scene* s : {&scenes_->activeScene(), &scenes_->persistentScene()}) {
            for (auto& o : s->objects_) {
                if (!o->destroyed_) {
                    o->ReleaseDestroyedComponents();
                    continue;
                }
                // A surviving parent would otherwise keep a pointer to a freed transform; a
                // destroyed parent goes away with its list.
                Transform* parent = o->transform_.parent();
                if (parent && !parent->gameObject().destroyed_) std::erase(parent->children_, &o->transform_);
            }
            std::erase_if(s->objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
        }
    }
}

void World::Step(float dt) {
    deltaTime = dt * timeScale;
    unscaledDeltaTime = dt;
    time += deltaTime;
    unscaledTime += dt;
    // Raised before the phases, so a tween made in a component's update carries this frame's
    // number and the Tweens phase of the same step passes over it.
    ++frameCount;
    TickPhase(Phase::Input);
    UpdateComponents();
    routines_->Tick();
    TickPhase(Phase::Tweens);
    TickPhase(Phase::Animation);
    TickPhase(Phase::Late);
    FlushDestroyed();
    scenes_->Advance(frameCount);
    // Clears what the scene step destroyed before the Render phase.
    FlushDestroyed();
    TickPhase(Phase::Render);
}

void World::Advance(float seconds, float step) {
    // The margin absorbs float error: 100 steps of 0.01 sum to about 0.99999998, and without it a
    // 101st would run for 1 second. The step must be above zero or the loop does not end.
    const double end = unscaledTime + seconds - 1e-6;
    while (unscaledTime < end) Step(step);
}

// Past 16384 seconds neighbouring floats are about 2 ms apart; timeAsDouble keeps the full
// precision.
float Time::time() {
    return static_cast<float>(World::Current().time);
}
double Time::timeAsDouble() {
    return World::Current().time;
}
float Time::deltaTime() {
    return World::Current().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(World::Current().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return World::Current().unscaledDeltaTime;
}
long long Time::frameCount() {
    return World::Current().frameCount;
}
float Time::timeScale() {
    return World::Current().timeScale;
}
// Deltas already set for this frame keep the old scale; the next Step uses the new one.
void Time::SetTimeScale(float s) {
    World::Current().timeScale = s;
}
int Application::targetFrameRate() {
    return World::Current().targetFrameRate;
}
void Time::WakeAt(double gameTime) {
    World::Current().WakeAt(gameTime);
}
void Application::SetTargetFrameRate(int fps) {
    World::Current().targetFrameRate = fps;
}

}  // namespace Engine
