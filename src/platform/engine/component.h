#pragma once
#include "platform/engine/lifetime.h"
#include "platform/engine/routine.h"

namespace Engine {

class GameObject;
class Transform;

// Base of every component. Lifecycle as in common engines: Awake once when the object first
// becomes active, OnEnable/OnDisable with activity, Start before the first Update, Update
// every frame while active and enabled, OnDestroy once at the end of the frame it was destroyed.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Handle for anything that calls back later; it expires when this component is destroyed.
    Lifetime GetLifetime() const { return life_.GetLifetime(); }

    // Timed routines owned by this component: stopped when it is destroyed or its object is
    // deactivated, as engines do.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    // Calls fn after `seconds` of game time unless this component is gone by then.
    RoutineHandle Invoke(float seconds, std::function<void()> fn);

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base does nothing and tells the world so: a component that keeps it is not visited
    // again after Start.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    LifetimeOwner life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;       // destruction requested
    bool finalized_ = false;       // OnDisable/OnDestroy have run
    bool updates_ = true;          // false once the base Update ran: nothing to do every frame
    enum class Listing { Visited, Leaving, Dormant } listing_ = Listing::Visited;  // by the world's Update
    unsigned long long serial_ = 0;                                                // creation order
};

}  // namespace Engine
