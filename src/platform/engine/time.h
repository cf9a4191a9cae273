#pragma once

namespace Engine {

// Engine time of the current world, in seconds. Game code reads time only from here.
struct Time {
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static long long frameCount();
    static float timeScale();
    static void SetTimeScale(float s);
    // A headless clock that skips idle time stops at game time `gameTime` (see World::WakeAt).
    static void WakeAt(double gameTime);
};

struct Application {
    // Frames per second the frame loop aims for; -1 lets the backend choose.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace Engine
