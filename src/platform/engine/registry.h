#pragma once
#include <algorithm>
#include <vector>

#include "platform/engine/world.h"

namespace Engine {

// The world's list of live components of one kind, in creation order. Drawing, input and
// audio walk these lists instead of searching the scenes every frame.
template <typename T>
class Registry : public System {
public:
    Phase phase() const override { return Phase::Late; }
    void Tick(float, float) override {}

    static Registry& Of(World& world) { return world.GetSystem<Registry<T>>(); }
    static Registry& Current() { return Of(World::Current()); }

    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

// A member that keeps its owner in the current world's registry while it lives:
// `RegistryEntry<SpriteRenderer> entry_{this};`
template <typename T>
class RegistryEntry {
public:
    explicit RegistryEntry(T* owner) : registry_(&Registry<T>::Current()), owner_(owner) {
        registry_->Add(owner_);
    }
    ~RegistryEntry() { registry_->Remove(owner_); }
    RegistryEntry(const RegistryEntry&) = delete;
    RegistryEntry& operator=(const RegistryEntry&) = delete;

private:
    Registry<T>* registry_;
    T* owner_;
};

}  // namespace Engine
