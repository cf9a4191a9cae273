/*
 * Queued pointer events become taps here in three steps. ProcessEvents drains the queue, a press
 * is raycast and remembered with the component it would reach, and the release is raycast again
 * and delivered only if it reaches that same component. Raycasts try the interface first and the
 * world's TapTargets after it. The TapAt helpers and TapObject send a press and release through
 * the same queue, so simulated taps meet the same slop, blocking and hit rules as real ones.
 */
#include "platform/engine/input_system.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/pointer_click_handler.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/tap_target.h"
#include "platform/engine/ui_tree.h"

namespace Engine {
namespace {

// Differs from the default pointer id 0, so a simulated tap doesn't replace a press held by that
// pointer.
constexpr int kSyntheticPointer = -1;

// The nearest active click handler at or above the element, up to its canvas.
Component* ClickHandlerFor(const GameObject& element) {
    // Starts at the element itself. A disabled handler is passed over and the search goes on to
    // its parents.
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        for (const auto& c : o.components())
            if (dynamic_cast<IPointerClickHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
        // Tested after the components, so a handler on the root canvas itself still counts. A
        // nested canvas doesn't end the climb.
        if (o.GetComponent<Canvas>() && o.GetComponent<Canvas>()->isRootCanvas()) break;
    }
    return nullptr;
}

// The identity compared between press and release. Pressing a button's label and releasing on its
// icon still matches, because both lead to the same handler. Without a handler the graphic itself
// must match; a miss gives null.
Component* KeyOf(const TapHit& hit) {
    return hit.target ? hit.target : hit.element;
}

// Drawing order of a world target: higher is on top.
auto DrawRank(const TapTarget& t, std::size_t index) {
    // Compared left to right: layer, sorting order, depth, then registry index. Negating z puts
    // the smaller z on top: with layer and order equal, z = -1 ranks 1 and beats z = 0. A target
    // without a sprite ranks as layer 0, order 0.
    const SpriteRenderer* s = t.sortingSprite();
    return std::make_tuple(s ? s->layerValue() : 0, s ? s->sortingOrder : 0, -t.transform().position().z,
                           index);
}

}  // namespace

float InputSystem::tapSlopPixels() const {
    // At 160 dpi this gives 0.05 * 160 = 8 pixels; at 72 dpi the product is 3.6, so the floor of 4
    // applies.
    return std::max(4.f, tapSlopInches * Screen::dpi());
}

TapHit InputSystem::RaycastUI(Vector2 screen) const {
    const std::vector<Canvas*> canvases = UITree::CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        // Converted anew for each canvas, because each has its own mapping from screen pixels.
        const Vector2 p = canvas.ScreenToCanvasPoint(screen);
        const Graphic* top = nullptr;
        // Each match overwrites the last one, so the graphic visited last wins. This depends on
        // Walk visiting elements in drawing order.
        UITree::Walk(canvas, [&](const UINode& n) {
            if (!n.blocksRaycasts || !n.rect.Contains(p)) return;
            for (const auto& c : n.object->components())
                if (auto* g = dynamic_cast<const Graphic*>(c.get());
                    g && g->raycastTarget && g->isActiveAndEnabled())
                    top = g;
        });
        // A canvas with nothing under the point lets the search go on to the canvas drawn below
        // it.
        if (!top) continue;
        TapHit hit;
        hit.kind = TapHit::Kind::UI;
        hit.object = &top->gameObject();
        hit.element = const_cast<Graphic*>(top);
        // May be null. The hit still counts as UI, which keeps Raycast from going on to the world.
        hit.target = ClickHandlerFor(*hit.object);
        hit.screenPosition = screen;
        return hit;
    }
    return {};
}

TapHit InputSystem::RaycastWorld(Vector2 screen) const {
    const Camera* cam = Camera::main();
    if (!cam) return {};
    const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    const auto& targets = Registry<TapTarget>::Current().items();
    TapTarget* best = nullptr;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        TapTarget* t = targets[i];
        if (!t->isActiveAndEnabled() || !t->ContainsWorldPoint({w.x, w.y})) continue;
        // The index makes every rank distinct, so of two otherwise equal targets the later one in
        // the registry wins.
        if (!best || DrawRank(*best, bestIndex) < DrawRank(*t, i)) {
            best = t;
            bestIndex = i;
        }
    }
    if (!best) return {};
    TapHit hit;
    hit.kind = TapHit::Kind::World;
    hit.object = &best->gameObject();
    hit.target = best;
    hit.screenPosition = screen;
    return hit;
}

TapHit InputSystem::Raycast(Vector2 screen) const {
    // Nothing outside the display can be touched (a test aiming at a card pushed off screen
    // must miss it, as a player would).
    const Rect display{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (!display.Contains(screen)) return {};
    if (TapHit ui = RaycastUI(screen)) return ui;
    return RaycastWorld(screen);
}

InputSystem::Press* InputSystem::Find(int pointerId) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Press& p) { return p.pointerId == pointerId; });
    // Points into pointers_, so it must not be used after a press is added or released.
    return it == pointers_.end() ? nullptr : &*it;
}

void InputSystem::Release(int pointerId) {
    std::erase_if(pointers_, [&](const Press& p) { return p.pointerId == pointerId; });
}

void InputSystem::OnDown(const PointerEvent& e) {
    // Drops a press left over under the same id, for instance when its release never arrived, so
    // each id has at most one entry.
    Release(e.pointerId);
    const TapHit hit = Raycast(e.position);
    Component* key = KeyOf(hit);
    // A press on nothing is stored too, so isPointerDown stays true for it. Its unbound Lifetime
    // counts as alive, which is why OnUp also tests the key for null.
    pointers_.push_back({e.pointerId, e.position, key, key ? key->GetLifetime() : Lifetime{}, false});
}

void InputSystem::OnMove(const PointerEvent& e) {
    Press* p = Find(e.pointerId);
    // Measures the straight distance from the start, not the path travelled. Once set, the flag
    // stays: moving back doesn't revive the tap.
    if (p && Vector3::Distance({p->start.x, p->start.y}, {e.position.x, e.position.y}) > tapSlopPixels())
        p->cancelled = true;
}

TapHit InputSystem::OnUp(const PointerEvent& e) {
    Press* p = Find(e.pointerId);
    if (!p) return {};
    // Applies the slop to the release point too, as the pointer may have jumped there without a
    // Move event.
    OnMove(e);
    // Copied because Release erases the entry that p points to.
    const Press press = *p;
    Release(e.pointerId);
    // The lifetime is tested before the key is compared, so a component destroyed during the press
    // can't match a new one at the same address.
    if (press.cancelled || blocked_ || !press.key || !press.keyLife.Alive()) return {};
    TapHit hit = Raycast(e.position);
    if (KeyOf(hit) != press.key) return {};
    if (hit.kind == TapHit::Kind::UI) {
        // With no handler the target is null and the cast gives null: nobody is called, but onTap
        // is still raised.
        if (auto* handler = dynamic_cast<IPointerClickHandler*>(hit.target)) handler->OnPointerClick();
    } else if (auto* target = dynamic_cast<TapTarget*>(hit.target)) {
        target->ReceiveTap();
    }
    onTap.Raise(hit);
    return hit;
}

void InputSystem::ProcessEvents() {
    if (wheelPending_ != 0) {
        const float notches = wheelPending_;
        // Cleared before the event, so notches pushed by a listener are kept for the next run.
        // Notches that arrive while input is blocked are dropped.
        wheelPending_ = 0;
        if (!blocked_) onWheel.Raise(notches);
    }
    while (!queue_.empty()) {
        // Copied and popped before dispatch, because listeners may push events or call
        // ProcessEvents again through the tap helpers.
        const PointerEvent e = queue_.front();
        queue_.pop_front();
        lastPosition_ = e.position;
        // Releases and cancels reach onPointer even while blocked, so a listener following a drag
        // can end it.
        const bool endsPress = e.type == PointerEvent::Type::Up || e.type == PointerEvent::Type::Cancel;
        if (!blocked_ || endsPress) onPointer.Raise(e);
        switch (e.type) {
            case PointerEvent::Type::Down:
                if (!blocked_) OnDown(e);
                break;
            case PointerEvent::Type::Move:
                OnMove(e);
                break;
            case PointerEvent::Type::Up:
                lastDelivered_ = OnUp(e);
                break;
            case PointerEvent::Type::Cancel:
                Release(e.pointerId);
                break;
        }
    }
    // A flag, not a count: several back presses before one run raise onBack once.
    if (backPending_) {
        backPending_ = false;
        onBack.Raise();
    }
}

TapHit InputSystem::TapAtScreen(Vector2 screen) {
    // Earlier events are handled first, so that the result read below can come only from this tap.
    ProcessEvents();
    lastDelivered_ = {};
    Push({PointerEvent::Type::Down, kSyntheticPointer, screen});
    Push({PointerEvent::Type::Up, kSyntheticPointer, screen});
    ProcessEvents();
    return lastDelivered_;
}

TapHit InputSystem::TapAtWorld(Vector3 world) {
    const Camera* cam = Camera::main();
    if (!cam) return {};
    const Vector3 s = cam->WorldToScreenPoint(world);
    return TapAtScreen({s.x, s.y});
}

bool InputSystem::ScreenPointOf(const GameObject& obj, Vector2& out) {
    if (const TapTarget* t = obj.GetComponent<TapTarget>()) {
        const Camera* cam = Camera::main();
        if (!cam) return false;
        const Vector3 s = cam->WorldToScreenPoint(t->worldCenter());
        out = {s.x, s.y};
        return true;
    }
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    const Canvas* canvas = nullptr;
    // Stops at the nearest canvas, starting with the object itself.
    for (const Transform* t = &obj.transform(); t && !canvas; t = t->parent())
        canvas = t->gameObject().GetComponent<Canvas>();
    if (!rt && !canvas) return false;
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // Canvas units times scale give pixels: a centre of (100, 50) at scale 2 becomes (200, 100).
    out = UITree::NodeOf(obj).rect.center() * scale;
    return true;
}

TapHit InputSystem::TapObject(const GameObject& obj) {
    Vector2 p;
    if (!ScreenPointOf(obj, p)) return {};
    // The tap goes to whatever lies on top at that point, so the returned hit may name another
    // object.
    return TapAtScreen(p);
}

}  // namespace Engine
