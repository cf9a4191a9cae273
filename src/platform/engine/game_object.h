#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace Engine {

class Scene;

// A scene object: a transform, components, children. Create with GameObject::Create; the
// scene owns it. Destroy() takes effect at the end of the frame.
class GameObject {
public:
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Cached: kept up to date on SetActive and reparenting, read every frame by every component.
    bool activeInHierarchy() const { return hierarchyActive_; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed_; }
    // Expires when the object is destroyed (tweens on its transform hold one).
    Lifetime GetLifetime() const { return life_.GetLifetime(); }

    template <typename T, typename... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (auto* child : transform_.children()) child->gameObject().GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Deferred destruction of an object (with its children) or of one component.
    static void Destroy(GameObject& obj);
    static void Destroy(Component& c);
    // Moves a root object to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject& obj);

private:
    friend class Scene;
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> c);
    void PropagateActivation(bool becameActive);
    void RefreshHierarchyActive();
    void OnParentChanged();
    void MarkDestroyed();
    void ReleaseDestroyedComponents();

    std::string name_;
    Transform transform_;
    Scene* scene_;
    std::vector<std::unique_ptr<Component>> components_;
    LifetimeOwner life_;
    bool activeSelf_ = true;
    bool hierarchyActive_ = true;
    bool destroyed_ = false;
};

}  // namespace Engine
