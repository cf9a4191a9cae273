#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "platform/sdl/sdl_input.h"

namespace Engine {
class World;
}

namespace PeaksSdl {

class SdlApp;

// The desktop frame loop. While something moves it steps the world at a fixed rate and draws
// each changed frame; once the picture has been still for a moment it sleeps on the event
// queue, waking a few times a second to let game time catch up (timers, hints) without
// drawing, so an idle game costs next to nothing.
class GameLoop {
public:
    GameLoop(SdlApp& app, Engine::World& world);

    // Runs until the window closes (or quitAfterSeconds of real time pass, when positive).
    int Run();
    // Runs `gameSeconds` of game time in fixed steps, as fast as it goes, then writes the frame
    // (and, when `drawListPath` is given, what it shows as JSON).
    bool Screenshot(float gameSeconds, const std::string& path, const std::string& drawListPath = {});

    double quitAfterSeconds = 0;
    // When the process started, for the timing lines in the log.
    std::chrono::steady_clock::time_point launch = std::chrono::steady_clock::now();
    // True once the dealt level is on screen; the loop logs when it is first shown.
    std::function<bool()> levelReady;
    // Called when the player closes the game.
    std::function<void()> onQuit;

    // What the last run did, for measurements.
    struct Stats {
        long long steps = 0, frames = 0, idleWakes = 0;
        double firstFrameMs = -1, levelShownMs = -1;
    };
    const Stats& stats() const { return stats_; }

private:
    void HandleEvent(const union SDL_Event& e);
    void Resized();
    void CatchUp(double realSeconds);
    void Draw();
    double NowSeconds() const;

    SdlApp& app_;
    Engine::World& world_;
    SdlInput input_;
    Stats stats_;
    bool quit_ = false;
    bool mustDraw_ = true;
    bool activity_ = false;
    unsigned long long drawnVersion_ = ~0ull;
    double pendingIdle_ = 0;
    double lastPresent_ = -1;
};

}  // namespace PeaksSdl
