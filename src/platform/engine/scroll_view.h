#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Engine {

class RectTransform;
struct PointerEvent;

// A vertical scroll view: the content moves under the viewport by drag, fling and wheel, and is
// kept inside it. The content hangs from the viewport's bottom edge (anchors (0,0)-(1,0), pivot at
// the bottom); a normalised position of 0 shows its bottom, 1 its top.
class ScrollView : public Component {
public:
    // Designer-set.
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    float decelerationRate = 0.135f;  // velocity left after one second of fling
    float wheelStep = 120;            // canvas units per wheel notch

    float NormalizedPosition() const;
    void SetNormalizedPosition(float y);
    // Wheel notches: positive scrolls up (towards the content's top).
    void Wheel(float notches);
    bool Dragging() const { return _dragging; }
    bool Moving() const { return _dragging || _velocity != 0; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnPointer(const PointerEvent& e);
    float Range() const;  // how far the content can move
    void SetOffset(float y);

    bool _dragging = false;
    int _pointer = 0;
    float _lastY = 0;
    float _velocity = 0;  // canvas units a second, positive moves the content up
};

}  // namespace Engine
