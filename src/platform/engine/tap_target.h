#pragma once
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"

namespace Engine {

class SpriteRenderer;

// Makes a world object tappable: a box of `size` world units around the object (shifted by
// `offset`, both in the object's own space, so it turns and scales with the transform).
// When several boxes lie under a tap, the one drawn on top wins: by the sorting layer and
// order of its sprite (sortingRenderer, else a SpriteRenderer on the same object), then the
// nearer z, then the later created.
class TapTarget : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset{};
    SpriteRenderer* sortingRenderer = nullptr;
    Event<> onTapReleased;

    bool ContainsWorldPoint(Vector2 world) const;
    Vector3 worldCenter() const;
    // Delivers a released tap: OnTapReleased, then the event.
    void ReceiveTap();
    // The sprite that decides the drawing order, if any.
    const SpriteRenderer* sortingSprite() const;

protected:
    virtual void OnTapReleased() {}

private:
    RegistryEntry<TapTarget> entry_{this};
};

}  // namespace Engine
