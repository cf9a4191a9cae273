#pragma once
#include "platform/engine/easing.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

// Small operations on interface rectangles. Insets are distances from the anchors, so the top
// and right insets are stored negated in offsetMax.
namespace RectExtensions {

void SetTop(Engine::RectTransform& rt, float top);
void SetBottom(Engine::RectTransform& rt, float bottom);
void SetLeft(Engine::RectTransform& rt, float left);
void SetRight(Engine::RectTransform& rt, float right);

// Copies anchors, anchored position, size and world position from another rectangle.
void SetToRect(Engine::RectTransform& rt, const Engine::RectTransform& other);

// Tweens both anchors from where they are when the tween starts to the given values. The
// tween is filed under the rectangle and ends with it.
Engine::Tween MoveRect(Engine::RectTransform& rt, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                       float duration, Engine::Ease ease);

// True when inner sits within the container vertically, with a margin of its own height and
// a tenth of the container's edge coordinates.
bool ContainsRectOnY(const Engine::RectTransform& container, const Engine::RectTransform& inner);

// The transform's interface rectangle, or null for a plain scene object.
Engine::RectTransform* GetRect(const Engine::Transform& transform);

}  // namespace RectExtensions
