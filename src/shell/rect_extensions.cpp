/*
 * Sets single insets of an interface rectangle, copies or animates its placement and tests
 * vertical overlap. The functions keep no state of their own; MoveRect's tween carries what it
 * needs.
 */
#include "shell/rect_extensions.h"

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"

namespace RectExtensions {

using Engine::Vector2;

// Only the top changes, as the x offset is written back unchanged; a top of 20 is stored as -20.
void SetTop(Engine::RectTransform& rt, float top) {
    rt.SetOffsetMax({rt.offsetMax().x, -top});
}

void SetBottom(Engine::RectTransform& rt, float bottom) {
    rt.SetOffsetMin({rt.offsetMin().x, bottom});
}

void SetLeft(Engine::RectTransform& rt, float left) {
    rt.SetOffsetMin({left, rt.offsetMin().y});
}

void SetRight(Engine::RectTransform& rt, float right) {
    rt.SetOffsetMax({-right, rt.offsetMax().y});
}

void SetToRect(Engine::RectTransform& rt, const Engine::RectTransform& other) {
    rt.anchorMin = other.anchorMin;
    rt.anchorMax = other.anchorMax;
    rt.anchoredPosition = other.anchoredPosition;
    rt.sizeDelta = other.sizeDelta;
    rt.transform().SetPosition(other.transform().position());
}

Engine::Tween MoveRect(Engine::RectTransform& rt, Vector2 anchorMin, Vector2 anchorMax, float duration,
                       Engine::Ease ease) {
    // One tween over the progress moves both anchors together, so one handle controls the move.
    struct Span {
        Vector2 fromMin, fromMax;
    };
    // Shared because start fills it in and apply reads it later, after this function has returned.
    auto span = std::make_shared<Span>();
    Engine::RectTransform* target = &rt;
    auto start = [span, target] {
        span->fromMin = target->anchorMin;
        span->fromMax = target->anchorMax;
        return 0.f;
    };
    auto apply = [span, target, anchorMin, anchorMax](float t) {
        // Interpolates from the captured start: from 0.2 to 0.6, a progress of 0.5 gives 0.4.
        target->anchorMin = span->fromMin + (anchorMin - span->fromMin) * t;
        target->anchorMax = span->fromMax + (anchorMax - span->fromMax) * t;
    };
    return Engine::Tween::To(rt.GetLifetime(), start, apply, 1.f, duration).SetTarget(target).SetEase(ease);
}

bool ContainsRectOnY(const Engine::RectTransform& container, const Engine::RectTransform& inner) {
    const Engine::Rect c = container.GetWorldRect();
    const Engine::Rect r = inner.GetWorldRect();
    // The tenth scales coordinates, not the container's height, so it depends on the origin. A
    // container from -500 to 500 and an inner height of 100 allow -650 to 650.
    return r.y >= c.y * 1.1f - r.height && r.yMax() <= c.yMax() * 1.1f + r.height;
}

Engine::RectTransform* GetRect(const Engine::Transform& transform) {
    return transform.gameObject().GetComponent<Engine::RectTransform>();
}

}  // namespace RectExtensions
