#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"

namespace Engine {

// The root of an interface tree, drawn over the world as a screen-space overlay. Canvases draw
// by sortingOrder (higher on top). A canvas inside another one is part of it unless it sets
// overrideSorting, in which case it is drawn and hit on its own by its sortingOrder.
// A root canvas spans the screen: its size is the screen size divided by the scale factor
// (from a CanvasScaler on the same object, else 1); its own RectTransform is ignored.
class Canvas final : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // True for a root canvas and for a nested one that sorts itself.
    bool sortsItself() const { return overrideSorting || isRootCanvas(); }
    // Canvas units per screen pixel, inverted: screen pixels = canvas units * scaleFactor.
    float scaleFactor() const;
    // The root canvas's size in canvas units.
    Vector2 size() const;
    Vector2 ScreenToCanvasPoint(Vector2 screen) const;
    Vector2 CanvasToScreenPoint(Vector2 canvas) const;

private:
    RegistryEntry<Canvas> entry_{this};
};

}  // namespace Engine
