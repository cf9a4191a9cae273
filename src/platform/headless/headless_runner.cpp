/*
 * Advances a world with no display attached: in fixed frames, or in jumps as long as the world's
 * next event allows, both measured against unscaled time.
 */
#include "platform/headless/headless_runner.h"

#include <algorithm>

namespace Engine {

void HeadlessRunner::StepTowards(double end) {
    if (world_.headlessClock == HeadlessClock::FixedStep) {
        Frame();
        return;
    }
    const double next = world_.TimeToNextEvent();
    const double jump = next <= 0 ? kStep : std::min(next, kMaxJump);
    // The 1e-5 floor keeps the step positive however near the event or the end is.
    world_.Step(static_cast<float>(std::max(std::min(jump, end - world_.unscaledTime), 1e-5)));
}

void HeadlessRunner::Seconds(float s) {
    if (world_.headlessClock == HeadlessClock::FixedStep) {
        world_.Advance(s, kStep);
        return;
    }
    const double end = world_.unscaledTime + s;
    while (world_.unscaledTime + detail::kWakeEpsilon < end) StepTowards(end);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    const double end = world_.unscaledTime + maxSeconds;
    // done() is asked before the clock, so a condition that already holds takes no step.
    while (!done()) {
        if (world_.unscaledTime >= end) return false;
        StepTowards(end);
    }
    return true;
}

}  // namespace Engine
