#pragma once
#include <vector>

#include "platform/engine/game_object.h"

// The root objects of a scene being built. They are made inactive and woken together once every
// reference is wired, as a scene file's objects are; creation order is start and update order.
class SceneRoots {
public:
    Engine::GameObject& Root(const char* name) {
        Engine::GameObject& obj = Engine::GameObject::Create(name);
        obj.SetActive(false);
        roots_.push_back(&obj);
        return obj;
    }
    void WakeAll() {
        for (Engine::GameObject* obj : roots_) obj->SetActive(true);
    }

private:
    std::vector<Engine::GameObject*> roots_;
};
