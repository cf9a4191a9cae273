/*
 * Handles switching a component on and off and hands its timed routines to the world's scheduler.
 * Routines are tied to the component's lifetime and are refused, with an empty handle, on a
 * destroyed component or inactive object.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace Engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::Update() {
    // Reached only when no override replaces it or an override calls it.
    updates_ = false;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before Awake or on an inactive object only the flag is stored; no callback runs here.
    if (destroyed_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (value && !onEnableCalled_) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        onEnableCalled_ = true;
        World::Current().Enabled(this);
        OnEnable();
    } else if (!value && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (destroyed_ || !gameObject_->activeInHierarchy()) return {};
    // The owner pointer is what StopAllCoroutines later passes to select these routines.
    return World::Current().routines().Start(GetLifetime(), std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle handle) {
    World::Current().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    World::Current().routines().StopAllOf(this);
}

RoutineHandle Component::Invoke(float seconds, std::function<void()> fn) {
    if (destroyed_ || !gameObject_->activeInHierarchy()) return {};
    return World::Current().routines().Delay(GetLifetime(), seconds, std::move(fn));
}

}  // namespace Engine
