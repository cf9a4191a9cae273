#include "platform/sdl/game_loop.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/engine/draw_list_system.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/input_system.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/sdl/draw_list_json.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/services/log.h"

namespace PeaksSdl {

namespace {

using Orvane::Services::Log;

// User and system CPU seconds of this process.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

constexpr float kStep = 1.f / 60.f;
// The longest sleep when nothing is scheduled (sound voices are tidied up on waking).
constexpr double kLongestSleepSeconds = 1.0;
// A change to a small part of the screen (a hint's shake, a counter) is shown at half rate: it
// looks the same and costs half.
constexpr double kSmallChangeInterval = 1.0 / 30;
constexpr float kSmallChangeShare = 0.12f;

}  // namespace

GameLoop::GameLoop(SdlApp& app, Engine::World& world) : app_(app), world_(world) {}

double GameLoop::NowSeconds() const {
    return SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
}

void GameLoop::Resized() {
    app_.UpdateScreen();
    int w = 0, h = 0;
    app_.OutputSize(w, h);
    input_.SetScreen(app_.pixelsPerPoint(), w, h);
    mustDraw_ = true;
}

void GameLoop::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                Resized();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
                mustDraw_ = true;
                break;
            default:
                break;
        }
    }
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        app_.drawer().Invalidate();
        mustDraw_ = true;
    }
    if (e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP) clickAtMs_ = e.common.timestamp;
    if (input_.Handle(e, Engine::InputSystem::Get())) activity_ = true;
}

void GameLoop::CatchUp(double realSeconds) {
    // Fixed steps for the time slept; the first visible change ends the catch-up, and what is
    // left of the slept time is dropped, so an animation never starts with a jump.
    pendingIdle_ += realSeconds;
    const auto& dls = Engine::DrawListSystem::Get();
    const unsigned long long before = dls.version();
    while (pendingIdle_ >= kStep) {
        world_.Step(kStep);
        ++stats_.steps;
        pendingIdle_ -= kStep;
        if (dls.version() != before) {
            pendingIdle_ = 0;
            activity_ = true;
            break;
        }
    }
}

void GameLoop::Draw() {
    auto& dls = Engine::DrawListSystem::Get();
    if (dls.version() == drawnVersion_ && !mustDraw_) return;
    const double now = NowSeconds();
    if (!mustDraw_ && now - lastPresent_ < kSmallChangeInterval - 0.002) {
        int w = 0, h = 0;
        app_.OutputSize(w, h);
        if (app_.drawer().PendingShare(dls.current(), w, h) < kSmallChangeShare) return;  // on a later frame
    }
    lastPresent_ = now;
    const double nowMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launch).count();
    drawnVersion_ = dls.version();
    mustDraw_ = !app_.Present(dls.current());
    ++stats_.frames;
    if (clickAtMs_ >= 0) {
        stats_.clickToFrameMs.push_back(
            static_cast<double>(SDL_GetTicks64() - static_cast<Uint64>(clickAtMs_)));
        clickAtMs_ = -1;
    }
    if (stats_.firstFrameMs < 0) {
        stats_.firstFrameMs = nowMs;
        Log::Info("First frame shown " + std::to_string(std::lround(nowMs)) + " ms after launch");
    }
    if (stats_.levelShownMs < 0 && levelReady && levelReady()) {
        stats_.levelShownMs = nowMs;
        Log::Info("Dealt level shown " + std::to_string(std::lround(nowMs)) + " ms after launch");
        atLevelShown_ = stats_;
        levelShownAt_ = now;
        cpuAtLevelShown_ = CpuSeconds();
    }
}

double GameLoop::SleepSeconds(double now, double start) const {
    // Asleep only while the picture is still, drawn as it stands, and nothing polls every frame.
    const auto& dls = Engine::DrawListSystem::Get();
    if (mustDraw_ || dls.version() != drawnVersion_) return 0;
    double seconds = std::min(world_.TimeToNextEvent(), kLongestSleepSeconds);
    if (quitAfterSeconds > 0) seconds = std::min(seconds, start + quitAfterSeconds - now);
    return seconds;
}

int GameLoop::Run() {
    Resized();
    auto& dls = Engine::DrawListSystem::Get();
    dls.Refresh();
    Engine::FrameLoop frames(world_, kStep);
    const double start = NowSeconds();
    double last = start;
    bool still = false;  // the last pass changed nothing: no input, no new picture
    while (!quit_) {
        const double frameStart = NowSeconds();
        const double sleep = still ? SleepSeconds(frameStart, start) : 0;
        const bool asleep = sleep >= 0.002;
        activity_ = false;
        SDL_Event e;
        if (asleep) {
            // Until the next scheduled change (a timer, a hint, a tween's start) or the player.
            if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(sleep * 1000)))) HandleEvent(e);
            ++stats_.idleWakes;
        }
        while (SDL_PollEvent(&e)) HandleEvent(e);
        const double now = NowSeconds();
        const double elapsed = now - last;
        last = now;
        const unsigned long long before = dls.version();
        const long long stepsBefore = stats_.steps;
        if (asleep && !activity_) {
            CatchUp(elapsed);
        } else {
            // Woken by the player: nothing was due while asleep, so the answer starts at once
            // instead of after a burst of catch-up steps.
            pendingIdle_ = 0;
            stats_.steps += frames.Pump(asleep ? kStep : elapsed);
        }
        if (stats_.steps != stepsBefore) ++stats_.steppingPasses;
        if (SdlAudioBackend* audio = app_.audio()) audio->Pump();
        Draw();
        // Still: a step ran and changed nothing on screen (a pass too short for a step says nothing).
        still = stats_.steps != stepsBefore && !activity_ && dls.version() == before && !mustDraw_;
        if (quitAfterSeconds > 0 && now - start >= quitAfterSeconds) quit_ = true;
        if (!asleep) {
            // Pace the awake loop to the step rate (vsync may already have waited).
            const int fps =
                Engine::Application::targetFrameRate() > 0 ? Engine::Application::targetFrameRate() : 60;
            const double left = 1.0 / fps - (NowSeconds() - frameStart);
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
        }
    }
    if (onQuit) onQuit();
    Log::Info("Ran " + std::to_string(std::lround(NowSeconds() - start)) +
              " s: " + std::to_string(stats_.steps) + " steps, " + std::to_string(stats_.frames) +
              " frames drawn, " + std::to_string(stats_.idleWakes) + " idle wakes");
    LogSinceLevelShown(NowSeconds());
    if (!stats_.clickToFrameMs.empty()) {
        std::vector<double> ms = stats_.clickToFrameMs;
        std::sort(ms.begin(), ms.end());
        Log::Info("Click to changed frame: median " + std::to_string(std::lround(ms[ms.size() / 2])) +
                  " ms, longest " + std::to_string(std::lround(ms.back())) + " ms over " +
                  std::to_string(ms.size()) + " clicks");
    }
    return 0;
}

void GameLoop::LogSinceLevelShown(double now) const {
    if (levelShownAt_ < 0 || now <= levelShownAt_) return;
    const double seconds = now - levelShownAt_;
    const double cpu = 100 * (CpuSeconds() - cpuAtLevelShown_) / seconds;
    char line[200];
    std::snprintf(line, sizeof line,
                  "Since the dealt level was shown: %.1f s, %.2f %% CPU, %lld frames drawn, %lld wakes",
                  seconds, cpu, stats_.frames - atLevelShown_.frames,
                  stats_.idleWakes - atLevelShown_.idleWakes);
    Log::Info(line);
}

bool GameLoop::Screenshot(float gameSeconds, const std::string& path, const std::string& drawListPath) {
    app_.UpdateScreen();
    auto& dls = Engine::DrawListSystem::Get();
    dls.Refresh();
    world_.Advance(gameSeconds, kStep);
    dls.Refresh();
    if (!app_.SaveScreenshot(dls.current(), path)) {
        Log::Error(app_.error());
        return false;
    }
    if (!drawListPath.empty()) {
        std::ofstream out(drawListPath);
        out << DrawListToJson(dls.current()).dump(1) << "\n";
        if (!out) {
            Log::Error("Could not write " + drawListPath);
            return false;
        }
    }
    return true;
}

}  // namespace PeaksSdl
