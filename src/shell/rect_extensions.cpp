#include "shell/rect_extensions.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"

namespace RectExtensions {

using Engine::Vector2;

void SetTop(Engine::RectTransform& rt, float top) { rt.SetOffsetMax({rt.offsetMax().x, -top}); }

void SetBottom(Engine::RectTransform& rt, float bottom) { rt.SetOffsetMin({rt.offsetMin().x, bottom}); }

void SetLeft(Engine::RectTransform& rt, float left) { rt.SetOffsetMin({left, rt.offsetMin().y}); }

void SetRight(Engine::RectTransform& rt, float right) { rt.SetOffsetMax({-right, rt.offsetMax().y}); }

void SetToRect(Engine::RectTransform& rt, const Engine::RectTransform& other) {
    rt.anchorMin = other.anchorMin;
    rt.anchorMax = other.anchorMax;
    rt.anchoredPosition = other.anchoredPosition;
    rt.sizeDelta = other.sizeDelta;
    rt.transform().SetPosition(other.transform().position());
}

bool ContainsRectOnY(const Engine::RectTransform& container, const Engine::RectTransform& inner) {
    const Engine::Rect c = container.GetWorldRect();
    const Engine::Rect r = inner.GetWorldRect();
    return r.y >= c.y * 1.1f - r.height && r.yMax() <= c.yMax() * 1.1f + r.height;
}

Engine::RectTransform* GetRect(const Engine::Transform& transform) {
    return transform.gameObject().GetComponent<Engine::RectTransform>();
}

}  // namespace RectExtensions
