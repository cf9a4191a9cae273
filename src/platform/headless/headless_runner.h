#pragma once
#include <functional>

#include "platform/engine/world.h"

namespace Engine {

// The deterministic backend: no screen, no sound device, driven by the caller. Frames are
// fixed steps; Seconds and RunUntil follow the world's headless clock: fixed steps, or jumps
// straight to the next scheduled event (one fixed step while something polls every frame).
class HeadlessRunner {
public:
    static constexpr float kStep = 1.f / 60.f;
    // The longest jump: float steps stay well within the engine's time margin below it.
    static constexpr double kMaxJump = 4;
    explicit HeadlessRunner(World& world) : world_(world) {}

    void Frame() { world_.Step(kStep); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s);
    // Steps until done() holds or maxSeconds of game time pass; true when done() held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);

private:
    // One step of the clock, never past unscaled time `end`.
    void StepTowards(double end);

    World& world_;
};

}  // namespace Engine
