#pragma once
#include <deque>
#include <functional>

#include "platform/engine/game_object.h"

// A small pool of effect objects. The template is the function that builds one object (what a
// prefab is in an editor); the pool grows by increaseAmount when it runs dry.
template <typename T>
class ObjectPoolQueue {
public:
    using Template = std::function<Engine::GameObject&(Engine::Transform* parent)>;
    static constexpr int increaseAmount = 5;

    ObjectPoolQueue(Template templ, int size, Engine::Vector3 position, float rotation,
                    Engine::Transform* parent)
        : _template(std::move(templ)),
          _defaultPosition(position),
          _defaultRotation(rotation),
          _poolParent(parent) {
        IncreasePoolSize(size);
    }

    // The next free object; the caller shows it.
    T& Spawn() {
        if (_queue.empty()) IncreasePoolSize(increaseAmount);
        T* obj = _queue.front();
        _queue.pop_front();
        return *obj;
    }
    void Despawn(T& obj) { _queue.push_back(&obj); }

    void IncreasePoolSize(int size) {
        for (int i = 0; i < size; ++i) {
            Engine::GameObject& go = _template(_poolParent);
            go.transform().SetPosition(_defaultPosition);
            go.transform().SetRotation(_defaultRotation);
            go.SetActive(false);
            T* item = go.GetComponent<T>();
            if (item) _queue.push_back(item);
        }
    }
    std::size_t Count() const { return _queue.size(); }

private:
    std::deque<T*> _queue;
    Template _template;
    Engine::Vector3 _defaultPosition;
    float _defaultRotation;
    Engine::Transform* _poolParent;
};
