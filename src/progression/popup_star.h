#pragma once
#include "platform/engine/component.h"

class RaysSpinner;
namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

// One star of the complete popup: lit with turning rays and sparkles, or empty.
class PopupStar : public Engine::Component {
public:
    RaysSpinner* rays = nullptr;
    Engine::Image* full = nullptr;  // the lit star; an empty star shows only its `empty` slot
    Engine::GameObject* empty = nullptr;
    Engine::GameObject* ps1 = nullptr;
    Engine::GameObject* ps2 = nullptr;

    void EnableStar();
    void DisableStar();
    bool lit() const { return _lit; }

private:
    bool _lit = false;
};
