#pragma once
#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

// One star of the complete popup: lit with turning rays and sparkles, or empty.
class PopupStar : public Engine::Component {
public:
    Engine::Transform* rays = nullptr;
    Engine::GameObject* empty = nullptr;
    Engine::GameObject* ps1 = nullptr;
    Engine::GameObject* ps2 = nullptr;

    void EnableStar();
    void DisableStar();
    bool lit() const { return _lit; }

protected:
    void OnDestroy() override { _raysTween.Kill(false); }

private:
    Engine::Tween _raysTween;
    bool _lit = false;
};
