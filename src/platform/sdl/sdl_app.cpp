/*
 * Opens the SDL window and picks a renderer for it, builds the sprite and text caches and the
 * drawer on top, and opens the sound device unless running offscreen. Construction stops at the
 * first failure with a message in error() and ok() still false, so ok() must be checked before the
 * caches or the drawer are used. Attach then hands the sound to the engine and sets its screen.
 * After that, draw lists go either to the window through Present or to a PNG through
 * SaveScreenshot.
 */
#include "platform/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string_view>

#include "platform/engine/audio_system.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/services/log.h"

namespace PeaksSdl {

namespace {

using Orvane::Services::Log;

// The desktop window stands for a phone: a 540 x 960 window reads as a 5.5 inch screen.
constexpr float kPointsPerInch = 200.f;

// No graphics device on this machine (Linux): OpenGL could only come from a software rasteriser.
bool NoGraphicsDevice() {
#ifdef __linux__
    // With an error code instead of an exception, a missing /dev/dri gives an empty range, so the
    // loop is skipped and the answer is true.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return false;
    return true;
#else
    return false;
#endif
}

// OpenGL drawn by Mesa's software rasterisers (llvmpipe, softpipe, swrast) costs several times
// the CPU and memory of SDL's own software renderer for the same frames.
bool DrawsOnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl"))
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up through SDL at run time; it answers for the GL context that the renderer has just
    // made current, so this must run after the renderer is created.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string_view gl(reinterpret_cast<const char*>(name));
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(soft) != std::string_view::npos) return true;
    return false;
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own framebuffer, no GL behind it
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The platform's renderer, unless its OpenGL is a software rasteriser: then SDL's software one.
// A renderer asked for by name (SDL_RENDER_DRIVER) is taken as it is.
SDL_Renderer* CreateRenderer(SDL_Window* window, Uint32 flags) {
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!chosen && NoGraphicsDevice()) {
        // If even the software renderer fails here, the normal path below still gets its try.
        if (SDL_Renderer* r = CreateSoftwareRenderer(window)) return r;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    // The second try drops the flags, so a driver that cannot give vsync, for example, still
    // yields a renderer.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer && !chosen && DrawsOnSoftwareGl(renderer)) {
        // SDL allows one renderer per window, so the first has to go before its replacement is
        // made.
        SDL_DestroyRenderer(renderer);
        renderer = CreateSoftwareRenderer(window);
    }
    return renderer;
}

}  // namespace

SdlApp::SdlApp(AppOptions options, AppSources sources) : options_(std::move(options)) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come once, as touches
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        return;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Replaces the flags rather than adding to them: the hidden window is neither resizable nor
    // high-density.
    if (options_.offscreen) flags = SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        error_ = std::string("No window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 240, 240);
    // Offscreen runs ask for render targets because SaveScreenshot draws into a texture; a visible
    // window waits for vsync instead.
    Uint32 rflags = options_.offscreen ? SDL_RENDERER_TARGETTEXTURE : SDL_RENDERER_PRESENTVSYNC;
    renderer_ = CreateRenderer(window_, rflags);
    if (!renderer_) {
        error_ = std::string("No renderer: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) Log::Info(std::string("Renderer: ") + info.name);
    // The drawer refers to both caches, so they are made first and, in the destructor, released
    // after it.
    sprites_ = std::make_unique<SpriteCache>(renderer_, sources.sprites);
    texts_ = std::make_unique<TextCache>(renderer_, sources.fonts);
    drawer_ = std::make_unique<DrawListRenderer>(renderer_, *sprites_, *texts_);
    if (!options_.offscreen) {
        // Open may return null; the app then runs silent and still counts as ok.
        ownedAudio_ = SdlAudioBackend::Open(sources.sounds);
        audio_ = ownedAudio_.get();
    }
    ok_ = true;
}

SdlApp::~SdlApp() {
    // Whatever was built on the renderer goes before the renderer itself, then the window, then
    // SDL. The null checks cover a constructor that returned early.
    drawer_.reset();
    texts_.reset();
    sprites_.reset();
    ownedAudio_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlApp::OutputSize(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        SDL_GetWindowSize(window_, &w, &h);
}

// A 540 point window with 1080 pixels of output gives 2; a window of zero width gives 1, which
// avoids a division by zero.
float SdlApp::pixelsPerPoint() const {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    OutputSize(pw, ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    return ww > 0 ? static_cast<float>(pw) / ww : 1.f;
}

void SdlApp::Attach(Engine::World& world) {
    (void)world;  // the engine's screen and audio are those of the current world
    // Ownership moves to the engine's audio system while audio_ keeps pointing at the same
    // backend. A second Attach finds ownedAudio_ empty and leaves the sound alone.
    if (ownedAudio_) Engine::AudioSystem::Get().SetBackend(std::move(ownedAudio_));
    // Scaling by the density keeps the apparent size: at 2 pixels per point the DPI is 400, and
    // 1080 x 1920 pixels still read as 5.5 inches.
    Engine::Screen::SetDpi(kPointsPerInch * pixelsPerPoint());
    Engine::Screen::SetDeviceAutoRotationSetting(true);
    UpdateScreen();
}

void SdlApp::UpdateScreen() {
    int w = 0, h = 0;
    OutputSize(w, h);
    // The engine keeps its last valid size until the window has one again.
    if (w <= 0 || h <= 0) return;  // minimised
    Engine::Screen::SetResolution(w, h);
    Engine::Screen::SetSafeArea({0, 0, static_cast<float>(w), static_cast<float>(h)});
}

bool SdlApp::Present(const Engine::DrawList& list) {
    int w = 0, h = 0;
    OutputSize(w, h);
    FrameStats stats = drawer_->RenderChanges(list, w, h);
    SDL_RenderPresent(renderer_);
    // GameLoop::Draw keeps mustDraw_ set while this is false, so the same list is presented again
    // until the frame is complete.
    return stats.complete();
}

bool SdlApp::SaveScreenshot(const Engine::DrawList& list, const std::string& path) {
    // The list's own size wins, so the image matches the layout it was made for; the renderer's
    // output size is only the fallback.
    int w = list.screenWidth, h = list.screenHeight;
    if (w <= 0 || h <= 0) OutputSize(w, h);
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        error_ = std::string("No offscreen target: ") + SDL_GetError();
        if (target) SDL_DestroyTexture(target);
        return false;
    }
    // Every sprite at its exact size: a screenshot never shows a stretched stand-in.
    int budget = drawer_->paintBudgetPixels;
    // Raised for this one drawing and put back right after, so later window frames keep their
    // normal limit.
    drawer_->paintBudgetPixels = 1 << 30;
    drawer_->Render(list, w, h);
    drawer_->paintBudgetPixels = budget;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Reads from the current render target, so it has to come before the target is reset to the
    // window and the texture destroyed.
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                           shot->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error_ = std::string("Screenshot failed: ") + SDL_GetError();
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace PeaksSdl
