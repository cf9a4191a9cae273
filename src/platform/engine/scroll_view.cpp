/*
 * Scrolls content vertically by changing its anchored y. Drag, wheel and fling all go through
 * SetOffset, which clamps to the range, so none can move the content past an edge. A drag also
 * measures a velocity, which Update plays out as a fling after release.
 */
#include "platform/engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas.h"
#include "platform/engine/input_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/time.h"

namespace Engine {

float ScrollView::Range() const {
    if (!viewport || !content) return 0;
    const float view = viewport->GetWorldRect().height;
    // Content 1000 high in a view of 400 gives 600; content that fits gives 0 and cannot move.
    return std::max(0.f, content->sizeDelta.y - view);
}

// The content's offset runs from 0 (its bottom at the viewport's bottom) down to -Range().
void ScrollView::SetOffset(float y) {
    if (!content) return;
    content->anchoredPosition.y = std::clamp(y, -Range(), 0.f);
}

float ScrollView::NormalizedPosition() const {
    const float range = Range();
    if (!content || range <= 0) return 0;
    return std::clamp(-content->anchoredPosition.y / range, 0.f, 1.f);
}

void ScrollView::SetNormalizedPosition(float y) {
    // Ends a running fling, which would otherwise carry the content away from the requested
    // position.
    _velocity = 0;
    SetOffset(-std::clamp(y, 0.f, 1.f) * Range());
}

void ScrollView::Wheel(float notches) {
    _velocity = 0;
    if (content) SetOffset(content->anchoredPosition.y - notches * wheelStep);
}

void ScrollView::Start() {
    InputSystem::Get().onPointer.Subscribe(GetLifetime(), [this](const PointerEvent& e) { OnPointer(e); });
    InputSystem::Get().onWheel.Subscribe(GetLifetime(), [this](float notches) {
        if (isActiveAndEnabled()) Wheel(notches);
    });
}

void ScrollView::OnPointer(const PointerEvent& e) {
    if (!viewport || !content || !isActiveAndEnabled()) return;
    Canvas* canvas = viewport->canvas();
    // Pointer positions are in screen pixels and offsets in canvas units: at scale factor 2, a
    // drag of 10 pixels moves 5 units.
    const float toCanvas = canvas && canvas->scaleFactor() > 0 ? 1.f / canvas->scaleFactor() : 1.f;
    switch (e.type) {
        case PointerEvent::Type::Down:
            // The first pointer owns the drag; further ones are ignored until it is released.
            if (_dragging || !viewport->GetScreenRect().Contains(e.position)) return;
            _dragging = true;
            _pointer = e.pointerId;
            _lastY = e.position.y;
            _velocity = 0;
            return;
        case PointerEvent::Type::Move: {
            if (!_dragging || e.pointerId != _pointer) return;
            const float delta = (e.position.y - _lastY) * toCanvas;
            _lastY = e.position.y;
            SetOffset(content->anchoredPosition.y + delta);
            // The floor on dt keeps a tiny or zero frame time from producing a huge velocity.
            const float dt = std::max(Time::unscaledDeltaTime(), 1.f / 120.f);
            // Smooths out jitter: a steady 500 units a second reads as 200 after one move and 320
            // after two.
            _velocity = 0.6f * _velocity + 0.4f * (delta / dt);
            return;
        }
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            if (e.pointerId == _pointer) _dragging = false;
            return;
    }
}

void ScrollView::Update() {
    if (_dragging || _velocity == 0 || !content) return;
    const float dt = Time::unscaledDeltaTime();
    const float before = content->anchoredPosition.y;
    SetOffset(before + _velocity * dt);
    // Raising to the power of dt makes the decay independent of frame rate: at 0.135, a velocity
    // of 1000 is 135 after one second.
    _velocity *= std::pow(decelerationRate, dt);
    // Stopped by an edge, or slow enough to rest.
    if (std::abs(_velocity) < 5 || content->anchoredPosition.y == before) _velocity = 0;
    if (_velocity != 0) Time::WakeAt(Time::timeAsDouble());
}

}  // namespace Engine
