#pragma once
#include <limits>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/scene.h"

namespace Engine {

class World;

namespace detail {
// Times within this margin count as reached (tweens, routines and animations agree on it).
constexpr double kWakeEpsilon = 1e-6;
}  // namespace detail

// A frame phase for systems the world advances (tweens, animations, input, drawing).
enum class Phase { Input = 0, Tweens = 1, Animation = 2, Late = 3, Render = 4 };

class System {
public:
    virtual ~System() = default;
    virtual Phase phase() const = 0;
    virtual void Tick(float deltaTime, float unscaledDeltaTime) = 0;
    // Real seconds until this system next changes something by itself (World::TimeToNextEvent).
    virtual double TimeToNextEvent(const World&) const { return kNoEvent; }

    static constexpr double kNoEvent = std::numeric_limits<double>::infinity();
};

// How a headless backend advances a world: fixed frames of 1/60 s, or straight to the next
// scheduled event (a tween's start or end, a routine's wake-up, an animation's end, a wake-up
// asked for with Time::WakeAt), frame by frame only while something polls every frame.
enum class HeadlessClock { FixedStep, NextEvent };

// Everything one running game owns: scenes, time, routines and the systems. One world is
// current per thread, so several games can run side by side on different threads.
//
// A frame: input, Update of active components in creation order (Start first where due),
// routines, tweens, animations, late systems, end-of-frame destruction, scene loads, drawing.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    void Step(float deltaTime);
    // Steps fixed frames of 1/60 s until at least `seconds` of game time have passed.
    void Advance(float seconds, float step = 1.f / 60.f);

    // Real seconds from now until the next scheduled change: 0 when something polls every frame
    // (a routine waiting for a frame or a condition), System::kNoEvent when nothing is due.
    double TimeToNextEvent() const;
    // Keeps a clock that skips idle time from passing game time `gameTime`; asked for afresh
    // every frame (by an Update) until the next Update phase. A time already reached asks for
    // the next frame.
    void WakeAt(double gameTime);

    SceneManager& sceneManager() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }

    // The world's instance of a system, created on first use.
    template <typename T>
    T& GetSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto sys = std::make_unique<T>();
        T& ref = *sys;
        AddSystem(std::type_index(typeid(T)), std::move(sys));
        return ref;
    }
    template <typename T>
    T* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    double time = 0, unscaledTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    long long frameCount = 0;
    int targetFrameRate = -1;
    HeadlessClock headlessClock = HeadlessClock::FixedStep;

    // Component bookkeeping, used by GameObject.
    void Register(Component* c);
    // The component's OnEnable is about to run: one waiting to start is visited again.
    void Enabled(Component* c);
    void RequestDestroy(GameObject* obj);
    void RequestDestroy(Component* c);
    void StopRoutinesOf(const Component* c) { routines_->StopAllOf(c); }
    // Runs OnDisable/OnDestroy of everything destroyed so far and frees it.
    void FlushDestroyed();
    bool inUpdate() const { return inUpdate_; }

private:
    void AddSystem(std::type_index key, std::unique_ptr<System> sys);
    void TickPhase(Phase p);
    void UpdateComponents();

    World* previous_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> ordered_;
    // Visited by the Update phase, in creation order: components that keep the base Update
    // leave once started, and those not started leave while inactive (dormant) until enabled.
    std::vector<Component*> components_;
    std::size_t updateAt_ = 0, updateEnd_ = 0;  // the Update phase's place in components_
    unsigned long long serials_ = 0;
    double wakeAt_ = System::kNoEvent;  // game time, from the last Update phase on
    bool destroyPending_ = false;
    bool inUpdate_ = false;
};

}  // namespace Engine
