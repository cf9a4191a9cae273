#include "platform/headless/headless_runner.h"

namespace Engine {

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    const double end = world_.unscaledTime + maxSeconds;
    while (!done()) {
        if (world_.unscaledTime >= end) return false;
        Frame();
    }
    return true;
}

}  // namespace Engine
