/*
 * Works out where interface objects lie and how canvas groups affect them, afresh on each call.
 * RootNode makes the topmost node and Child derives each further one from its parent's, so nodes
 * have to be built from the root down. NodeOf does that for one object by climbing its parents
 * first; Walk starts from the canvas's own NodeOf and lets WalkChildren continue depth first.
 * CanvasesInDrawOrder lists the canvases that sort themselves, which WalkChildren does not enter
 * from above when they override sorting.
 */
#include "platform/engine/ui_tree.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"

namespace Engine::UITree {
namespace {

// The interface's own sealed components are found by exact type: this walk runs for every
// element every frame, and a type check is far cheaper than a cast search.
template <typename T>
const T* Find(const GameObject& obj) {
    // Comparing typeid would miss a subclass, so T must be final.
    static_assert(std::is_final_v<T>);
    for (const auto& c : obj.components())
        if (typeid(*c) == typeid(T) && !c->IsDestroyed()) return static_cast<const T*>(c.get());
    return nullptr;
}

void ApplyGroup(UINode& node, const GameObject& obj) {
    const CanvasGroup* g = Find<CanvasGroup>(obj);
    // A disabled group counts as absent, so the inherited values pass through.
    if (!g || !g->enabled()) return;
    // The node still holds the parent's values here: with parent alpha 0.5 and own alpha 0.8 this
    // branch leaves 0.8, the multiplication further down 0.4.
    if (g->ignoreParentGroups) {
        node.alpha = g->alpha;
        node.blocksRaycasts = g->blocksRaycasts;
        node.interactable = g->interactable;
        return;
    }
    node.alpha *= g->alpha;
    node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    node.interactable = node.interactable && g->interactable;
}

// An object without a RectTransform stretches over its parent.
UINode Child(const UINode& parent, const GameObject& obj) {
    const RectTransform* rt = Find<RectTransform>(obj);
    const Vector2 aMinF = rt ? rt->anchorMin : Vector2{0, 0};
    const Vector2 aMaxF = rt ? rt->anchorMax : Vector2{1, 1};
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    const Vector2 pos = rt ? rt->anchoredPosition : Vector2{};
    const Vector2 delta = rt ? rt->sizeDelta : Vector2{};
    const Transform& t = obj.transform();
    const Rect& p = parent.rect;
    const Vector2 sp = parent.scale;
    const Vector2 ls{t.localScale.x, t.localScale.y};

    const Vector2 aMin{p.x + p.width * aMinF.x, p.y + p.height * aMinF.y};
    const Vector2 aMax{p.x + p.width * aMaxF.x, p.y + p.height * aMaxF.y};
    // In an 800 by 600 parent at the origin with scale 1, anchors and pivot at 0.5, position (10,
    // 0) and sizeDelta (100, 50) put the pivot at (410, 300) and the rect at (360, 275). Offsets
    // use the parent's scale; the object's own scale stretches only its size, about the pivot.
    const Vector2 pivotAt{Mathf::Lerp(aMin.x, aMax.x, pivot.x) + (pos.x + t.localPosition.x) * sp.x,
                          Mathf::Lerp(aMin.y, aMax.y, pivot.y) + (pos.y + t.localPosition.y) * sp.y};
    const Vector2 size{(aMax.x - aMin.x + delta.x * sp.x) * ls.x, (aMax.y - aMin.y + delta.y * sp.y) * ls.y};

    UINode node = parent;
    node.object = const_cast<GameObject*>(&obj);
    node.rect = {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
    // A negative scale gives a negative size; the same area is rewritten with a positive one, so x
    // 460 with width -100 becomes x 360 with width 100.
    if (node.rect.width < 0)
        node.rect = {node.rect.x + node.rect.width, node.rect.y, -node.rect.width, node.rect.height};
    if (node.rect.height < 0)
        node.rect = {node.rect.x, node.rect.y + node.rect.height, node.rect.width, -node.rect.height};
    node.scale = {sp.x * ls.x, sp.y * ls.y};
    node.rotation = parent.rotation + t.localRotation;
    ApplyGroup(node, obj);
    return node;
}

UINode RootNode(const GameObject& obj, const Canvas* canvas) {
    UINode node;
    node.object = const_cast<GameObject*>(&obj);
    const Vector2 size =
        canvas ? canvas->size()
               : Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The root fills the canvas or screen; its own position, scale and rotation are not applied.
    node.rect = {0, 0, size.x, size.y};
    ApplyGroup(node, obj);
    return node;
}

void WalkChildren(const UINode& node, const std::function<void(const UINode&)>& visit) {
    for (const Transform* childT : node.object->transform().children()) {
        const GameObject& child = childT->gameObject();
        if (!child.activeSelf() || child.IsDestroyed()) continue;
        if (const Canvas* c = Find<Canvas>(child); c && (!c->enabled() || c->overrideSorting)) continue;
        const UINode n = Child(node, child);
        visit(n);
        WalkChildren(n, visit);
    }
}

bool CanvasesAboveEnabled(const Canvas& c) {
    // A canvas that sorts itself is not reached through its parent's walk, so a disabled canvas
    // above it has to be looked for here.
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        if (const Canvas* above = Find<Canvas>(t->gameObject()); above && !above->enabled()) return false;
    return true;
}

}  // namespace

UINode NodeOf(const GameObject& obj) {
    std::vector<const GameObject*> chain;  // obj first, root last
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        // Layout starts at the nearest root canvas; without one the chain runs up to the object
        // that has no parent.
        if (const Canvas* c = Find<Canvas>(t->gameObject()); c && c->isRootCanvas()) break;
    }
    const GameObject& top = *chain.back();
    UINode node = RootNode(top, Find<Canvas>(top));
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) node = Child(node, **it);
    return node;
}

void Walk(const Canvas& canvas, const std::function<void(const UINode&)>& visit) {
    const UINode root = NodeOf(canvas.gameObject());
    visit(root);
    WalkChildren(root, visit);
}

std::vector<Canvas*> CanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry<Canvas>::Current().items())
        if (c->isActiveAndEnabled() && c->sortsItself() && CanvasesAboveEnabled(*c)) out.push_back(c);
    // Stability keeps the registry's order among equal sortingOrder values.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace Engine::UITree
