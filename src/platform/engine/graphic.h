#pragma once
#include "platform/engine/component.h"
#include "platform/engine/fadeable.h"
#include "platform/engine/math.h"

namespace Engine {

class RectTransform;

// Base of the drawn interface elements. raycastTarget decides whether the element catches
// taps (and so hides what lies below it from them).
class Graphic : public Component, public Fadeable {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // Null when the object has none (it then fills its parent).
    RectTransform* rectTransform() const;
};

}  // namespace Engine
