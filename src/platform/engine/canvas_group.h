#pragma once
#include "platform/engine/component.h"
#include "platform/engine/fadeable.h"

namespace Engine {

// Fades and locks a whole interface subtree: alpha multiplies into every element below,
// interactable=false turns off its buttons, blocksRaycasts=false lets taps pass through it.
// Nested groups combine unless ignoreParentGroups is set.
class CanvasGroup final : public Component, public Fadeable {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

}  // namespace Engine
