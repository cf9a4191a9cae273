/*
 * Stores an object's placement relative to its parent and works out world values on each call by
 * recursing up the parent chain. TransformPoint scales, rotates, then translates;
 * InverseTransformPoint undoes these steps in reverse, and SetPosition relies on it. Nothing is
 * cached, so a moved parent shows in its children at once.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace Engine {
namespace {
// Turns about z: (1, 0) by 90 degrees becomes (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Read before relinking, because both getters follow parent_.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Scale is not compensated: localScale stays, so the world size changes with the new parent's
    // scale.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    owner_.OnParentChanged();
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    const Vector3 scaled{p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
    const Vector3 local = Rotate(scaled, localRotation) + localPosition;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 r = Rotate(inParent - localPosition, -localRotation);
    // A zero scale cannot be undone; 0 stands in for an infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {div(r.x, localScale.x), div(r.y, localScale.y), div(r.z, localScale.z)};
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    return localRotation + (parent_ ? parent_->rotation() : 0.f);
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
}

// Multiplies axis by axis and ignores rotation, so it is inexact under a rotated parent with
// unequal scales.
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale;
    const Vector3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

}  // namespace Engine
