#pragma once
#include "platform/engine/math.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

// The card's world size (5:7); also its tap box.
inline constexpr Engine::Vector2 CardWorldSize{1.6f, 2.24f};

// Builds one card object: the Card with its five animated parts (card, ice, web, lock, key) and
// the tap box that hands released taps to Card::OnTapReleased. The pool's default template.
Engine::GameObject& MakeCardObject(Engine::Transform* parent);
