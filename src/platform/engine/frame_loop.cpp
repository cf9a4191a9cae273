#include "platform/engine/frame_loop.h"

#include "platform/engine/world.h"

namespace Engine {

int FrameLoop::Pump(double realSeconds) {
    pending_ += realSeconds;
    int steps = 0;
    while (pending_ >= step_ && steps < maxSteps_) {
        world_.Step(step_);
        pending_ -= step_;
        ++steps;
    }
    if (steps == maxSteps_) pending_ = 0;  // after a stall, drop the backlog instead of racing
    return steps;
}

}  // namespace Engine
