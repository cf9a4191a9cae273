#pragma once
#include <vector>

#include "platform/engine/math.h"

namespace Engine {

class GameObject;

// Position, rotation about the screen axis (degrees) and scale, relative to the parent.
// World values are computed through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return children_.at(i); }

    // Keeps the world position when worldPositionStays (as engines do by default).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vector3 localPosition{};
    float localRotation = 0;  // degrees, counter-clockwise
    Vector3 localScale = Vector3::One();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    friend class GameObject;
    friend class World;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace Engine
