#pragma once
#include "platform/engine/draw_list.h"
#include "platform/engine/event.h"
#include "platform/engine/world.h"

namespace Engine {

// Rebuilds the draw list at the end of every frame and tells the backend whether anything
// visible changed, so an idle game is not redrawn. Changes are found by comparing the new list
// with the last one, which catches every change however it was made (transform fields,
// renderer fields, tweens, scene loads, screen turns). Whatever the list cannot see (a
// renderer outside it, a texture that changed) calls MarkDirty.
class DrawListSystem : public System {
public:
    static DrawListSystem& Get() { return World::Current().GetSystem<DrawListSystem>(); }

    Phase phase() const override { return Phase::Render; }
    void Tick(float, float) override { Refresh(); }
    // Rebuilds now (a backend calls it before the first frame).
    void Refresh();

    const DrawList& current() const { return current_; }
    // Counts visible changes; a backend redraws when it differs from the one it drew.
    unsigned long long version() const { return version_; }
    long long lastChangeFrame() const { return lastChangeFrame_; }
    void MarkDirty() { forced_ = true; }

    // Other renderers add their sprites here while the list is built (before sorting).
    Event<DrawList&> collecting;

private:
    DrawList current_, next_;
    unsigned long long version_ = 0;
    long long lastChangeFrame_ = -1;
    bool forced_ = false;
};

// Forces the next draw list to count as changed; free when nothing draws this world.
void MarkDirty();

}  // namespace Engine
