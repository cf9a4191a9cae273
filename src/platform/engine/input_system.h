#pragma once
#include <deque>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace Engine {

class Component;
class GameObject;

// What lies on top under a screen point.
struct TapHit {
    enum class Kind { None, UI, World };
    Kind kind = Kind::None;
    GameObject* object = nullptr;  // the element or world object that was hit
    Component* target = nullptr;   // who gets the tap: a click handler, a TapTarget, or null
    Component* element = nullptr;  // the interface graphic that caught it (UI hits)
    Vector2 screenPosition{};
    explicit operator bool() const { return kind != Kind::None; }
};

struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type;
    int pointerId = 0;
    Vector2 position{};  // screen pixels, bottom-left origin
};

// Turns the backend's raw pointer and key events into taps, once a frame in the input phase.
// A tap is a press and release no further apart than the tap slop, on the same target; it goes
// to the top-most thing under the release point: interface canvases first (highest sortingOrder
// first, later siblings and children over earlier ones), then TapTargets in the world. An
// interface element that catches the tap hides the world below it even when nothing handles it.
class InputSystem : public System {
public:
    static InputSystem& Get() { return World::Current().GetSystem<InputSystem>(); }

    Phase phase() const override { return Phase::Input; }
    void Tick(float, float) override { ProcessEvents(); }

    // Backend side: queued until the next input phase (or ProcessEvents).
    void PushPointerDown(Vector2 screen, int pointerId = 0) {
        Push({PointerEvent::Type::Down, pointerId, screen});
    }
    void PushPointerMove(Vector2 screen, int pointerId = 0) {
        Push({PointerEvent::Type::Move, pointerId, screen});
    }
    void PushPointerUp(Vector2 screen, int pointerId = 0) {
        Push({PointerEvent::Type::Up, pointerId, screen});
    }
    void PushPointerCancel(int pointerId = 0) { Push({PointerEvent::Type::Cancel, pointerId, {}}); }
    void PushBack() { backPending_ = true; }
    // Mouse wheel notches, positive away from the player (scrolls up).
    void PushWheel(float notches) { wheelPending_ += notches; }
    void Push(const PointerEvent& e) { queue_.push_back(e); }
    void ProcessEvents();

    // The back key (Android back, Escape on the desktop).
    Event<> onBack;
    // The wheel turned, once an input phase, with the notches since the last one.
    Event<float> onWheel;
    // Raw pointer traffic, for drags and scrolling.
    Event<const PointerEvent&> onPointer;
    // After a tap has been delivered (the driver logs what was hit).
    Event<const TapHit&> onTap;

    // While blocked, presses start no taps and releases deliver none. The back key still works.
    void BlockInput(bool blocked) { blocked_ = blocked; }
    bool inputBlocked() const { return blocked_; }

    // How far a press may travel and still count as a tap, in pixels: a twentieth of an inch,
    // at least 4 pixels.
    float tapSlopInches = 0.05f;
    float tapSlopPixels() const;

    bool isPointerDown() const { return !pointers_.empty(); }
    Vector2 pointerPosition() const { return lastPosition_; }

    // The top-most tappable thing under a screen point; nothing outside the screen.
    TapHit Raycast(Vector2 screen) const;
    TapHit RaycastUI(Vector2 screen) const;
    TapHit RaycastWorld(Vector2 screen) const;

    // Test and driver helpers: a press and release processed at once. They return what received
    // the tap (kind None when nothing did, or input is blocked).
    TapHit TapAtScreen(Vector2 screen);
    TapHit TapAtWorld(Vector3 world);
    // Taps the centre of a TapTarget, or of an interface element's rectangle.
    TapHit TapObject(const GameObject& obj);
    // Where TapObject would tap, in screen pixels; false when the object has no tappable area.
    static bool ScreenPointOf(const GameObject& obj, Vector2& out);

private:
    struct Press {
        int pointerId;
        Vector2 start;
        Component* key;  // the click handler or TapTarget, else the graphic that caught the press
        Lifetime keyLife;
        bool cancelled;
    };
    void OnDown(const PointerEvent& e);
    void OnMove(const PointerEvent& e);
    TapHit OnUp(const PointerEvent& e);
    Press* Find(int pointerId);
    void Release(int pointerId);

    std::deque<PointerEvent> queue_;
    std::vector<Press> pointers_;
    Vector2 lastPosition_{};
    TapHit lastDelivered_{};
    bool backPending_ = false;
    float wheelPending_ = 0;
    bool blocked_ = false;
};

}  // namespace Engine
