/*
 * Runs the life cycle of scene objects: creation, attaching components, switching activity and
 * destruction. Each object caches whether it and its ancestors are active; SetActive and
 * OnParentChanged refresh that flag through the subtree before sending callbacks, so the callbacks
 * see the new state. Destruction marks objects and components and ends their lifetimes at once,
 * then leaves the removal to the World.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), transform_(*this), scene_(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : World::Current().sceneManager().targetScene();
    // The constructor is private, so std::make_unique could not call it.
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& ref = *obj;
    scene.objects_.push_back(std::move(obj));
    if (parent) ref.transform_.SetParent(parent, false);
    return ref;
}

// Goes from parent to child, because each child reads the flag its parent has just updated.
void GameObject::RefreshHierarchyActive() {
    const Transform* p = transform_.parent();
    hierarchyActive_ = activeSelf_ && (!p || p->gameObject().hierarchyActive_);
    for (Transform* child : transform_.children()) child->gameObject().RefreshHierarchyActive();
}

void GameObject::OnParentChanged() {
    const bool was = hierarchyActive_;
    RefreshHierarchyActive();
    // Moving between two active parents leaves the flag as it was and sends no callbacks.
    if (was != hierarchyActive_ && !destroyed_) PropagateActivation(hierarchyActive_);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* comp = c.get();
    comp->gameObject_ = this;
    components_.push_back(std::move(c));
    World::Current().Register(comp);
    // A component added to a destroyed object is marked destroyed too and gets no Awake.
    if (destroyed_) {
        comp->destroyed_ = true;
        comp->life_.EndLifetime();
        return;
    }
    // On an inactive object Awake waits until PropagateActivation reaches the component.
    if (!activeInHierarchy()) return;
    comp->awoken_ = true;
    comp->Awake();
    // Everything is tested again because Awake may have disabled or destroyed the component,
    // deactivated the object, or already led to OnEnable.
    if (comp->enabled_ && !comp->destroyed_ && !comp->onEnableCalled_ && activeInHierarchy()) {
        comp->onEnableCalled_ = true;
        World::Current().Enabled(comp);
        comp->OnEnable();
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || destroyed_) return;
    const bool was = hierarchyActive_;
    activeSelf_ = value;
    RefreshHierarchyActive();
    // Under an inactive parent just activeSelf_ changes; callbacks wait until the parent becomes
    // active.
    if (was != hierarchyActive_) PropagateActivation(hierarchyActive_);
}

void GameObject::PropagateActivation(bool becameActive) {
    World& world = World::Current();
    // Goes by index and reads the size anew, since a callback may add components and reallocate
    // the vector. The awoken_ and onEnableCalled_ flags keep those from being started twice.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (becameActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->destroyed_ && !c->onEnableCalled_ && activeInHierarchy()) {
                c->onEnableCalled_ = true;
                world.Enabled(c);
                c->OnEnable();
            }
        } else {
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
            // Also done for a component whose OnEnable has not run.
            world.StopRoutinesOf(c);
        }
    }
    const auto children = transform_.children();  // a copy: callbacks may reparent
    for (Transform* child : children) {
        GameObject& o = child->gameObject();
        // A child switched off by itself stays inactive either way, so its subtree is skipped.
        if (o.activeSelf_ && !o.destroyed_) o.PropagateActivation(becameActive);
    }
}

void GameObject::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    life_.EndLifetime();
    for (auto& c : components_) {
        c->destroyed_ = true;
        c->life_.EndLifetime();
    }
    for (Transform* child : transform_.children()) child->gameObject().MarkDestroyed();
}

void GameObject::Destroy(GameObject& obj) {
    if (obj.destroyed_) return;
    // Marks the whole subtree, but requests removal for the top object alone. The test above makes
    // a second call do nothing.
    obj.MarkDestroyed();
    World::Current().RequestDestroy(&obj);
}

void GameObject::Destroy(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    c.life_.EndLifetime();
    World::Current().RequestDestroy(&c);
}

void GameObject::DontDestroyOnLoad(GameObject& obj) {
    if (obj.transform_.parent())
        throw std::logic_error("DontDestroyOnLoad needs a root object: " + obj.name_);
    Scene& persistent = World::Current().sceneManager().persistentScene();
    if (obj.scene_ == &persistent) return;
    // The subtree is listed before anything moves, parents ahead of children.
    std::vector<GameObject*> moving;
    auto collect = [&](auto&& self, GameObject& o) -> void {
        moving.push_back(&o);
        for (Transform* child : o.transform_.children()) self(self, child->gameObject());
    };
    collect(collect, obj);
    Scene& from = *obj.scene_;
    for (GameObject* o : moving) {
        auto it =
            std::find_if(from.objects_.begin(), from.objects_.end(), [o](auto& p) { return p.get() == o; });
        // Only the owning pointer moves; the object keeps its address, so references to it stay
        // valid.
        persistent.objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        o->scene_ = &persistent;
    }
}

void GameObject::ReleaseDestroyedComponents() {
    // This frees the components, so it must not run while components_ is being iterated.
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
}

}  // namespace Engine
