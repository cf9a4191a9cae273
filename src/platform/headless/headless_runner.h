#pragma once
#include <functional>

#include "platform/engine/world.h"

namespace Engine {

// The deterministic backend: no screen, no sound device, a fixed step driven by the caller.
class HeadlessRunner {
public:
    static constexpr float kStep = 1.f / 60.f;
    explicit HeadlessRunner(World& world) : world_(world) {}

    void Frame() { world_.Step(kStep); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { world_.Advance(s, kStep); }
    // Steps until done() holds or maxSeconds of game time pass; true when done() held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);

private:
    World& world_;
};

}  // namespace Engine
