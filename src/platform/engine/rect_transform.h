#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Engine {

class Canvas;

// The layout rectangle of an interface element, as common UI systems define it: anchors are
// fractions of the parent rectangle, the pivot is a fraction of the element's own rectangle,
// anchoredPosition places the pivot relative to the anchors and sizeDelta adds to the size the
// anchors span. Units are canvas units (the canvas's pixels divided by its scale factor).
//
// The object's transform adds to this: localPosition (x, y) is an extra offset in the parent's
// units and localScale scales the element and its children about its pivot, so move and scale
// tweens work on interface elements too. An object under a canvas without a RectTransform
// fills its parent.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // Corners relative to the anchors: bottom-left and top-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // The element's rectangle in its root canvas, bottom-left origin, with scales applied.
    Rect GetWorldRect() const;
    // The same rectangle in screen pixels.
    Rect GetScreenRect() const;
    // The nearest canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;
};

}  // namespace Engine
