#pragma once

namespace Engine {

class World;

// Turns real elapsed time into fixed engine steps, so the game advances the same way on a
// fast desktop, a slow phone and in tests.
class FrameLoop {
public:
    explicit FrameLoop(World& world, float step = 1.f / 60.f, int maxStepsPerCall = 8)
        : world_(world), step_(step), maxSteps_(maxStepsPerCall) {}
    // Adds real seconds and runs the whole steps they make up; returns how many ran.
    int Pump(double realSeconds);
    float step() const { return step_; }

private:
    World& world_;
    float step_;
    int maxSteps_;
    double pending_ = 0;
};

}  // namespace Engine
