#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_input.h"

namespace Engine {
class World;
}

namespace PeaksSdl {

class SdlApp;

// The desktop frame loop. While something moves it steps the world at a fixed rate and draws
// each changed frame; as soon as a step changes nothing on screen it sleeps on the event queue
// until the player acts or the world's next scheduled change is due (a timer, a hint, a
// tween's start), then lets game time catch up in fixed steps, so an idle game costs nothing.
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
        long long steppingPasses = 0;        // passes of the loop that ran at least one step
        std::vector<double> clickToFrameMs;  // from a click's release to the next frame shown
        double firstFrameMs = -1, levelShownMs = -1;
    };
    const Stats& stats() const { return stats_; }

private:
    void HandleEvent(const union SDL_Event& e);
    void Resized();
    void CatchUp(double realSeconds);
    void Draw();
    void LogSinceLevelShown(double now) const;
    double NowSeconds() const;
    // How long the loop may sleep now: 0 while something moves, polls or waits to be drawn.
    double SleepSeconds(double now, double start) const;

    SdlApp& app_;
    Engine::World& world_;
    SdlInput input_;
    Stats stats_;
    bool quit_ = false;
    bool mustDraw_ = true;
    bool activity_ = false;
    unsigned long long drawnVersion_ = ~0ull;
    double pendingIdle_ = 0;
    long long clickAtMs_ = -1;  // SDL ticks of a click not yet answered by a frame
    // The counters, the clock and the CPU time when the dealt level was first shown.
    Stats atLevelShown_;
    double levelShownAt_ = -1, cpuAtLevelShown_ = 0;
    double lastPresent_ = -1;
};

}  // namespace PeaksSdl
