#pragma once
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {
class World;
struct DrawList;
class ISpriteSource;
class IFontSource;
class ISoundClipSource;
}  // namespace Engine

namespace PeaksSdl {

class SpriteCache;
class TextCache;
class DrawListRenderer;
class SdlAudioBackend;

struct AppOptions {
    int width = 540, height = 960;  // window size in screen points
    bool offscreen = false;         // screenshots: no visible window, no sound device
    std::string title = "Peaks";
};

// What the game gives the backend to show and play; each must outlive the app.
struct AppSources {
    Engine::ISpriteSource& sprites;
    Engine::IFontSource& fonts;
    const Engine::ISoundClipSource& sounds;
};

// The SDL side of one running game: the window and its renderer, the textures of the sprites
// and texts, and the sound device. It tells the engine's screen what the window has.
class SdlApp {
public:
    SdlApp(AppOptions options, AppSources sources);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    const AppOptions& options() const { return options_; }

    SDL_Window* window() { return window_; }
    SDL_Renderer* renderer() { return renderer_; }
    SpriteCache& sprites() { return *sprites_; }
    TextCache& texts() { return *texts_; }
    DrawListRenderer& drawer() { return *drawer_; }
    // Null when the game runs silent.
    SdlAudioBackend* audio() { return audio_; }

    // The renderer's output in pixels (larger than the window on high-density screens).
    void OutputSize(int& w, int& h) const;
    // Window points to output pixels.
    float pixelsPerPoint() const;
    // Gives the world the screen's size and density and this device's sound.
    void Attach(Engine::World& world);
    // After the window changed size: the screen follows.
    void UpdateScreen();

    // Draws a draw list into an offscreen target and writes it as PNG; false with error() set.
    bool SaveScreenshot(const Engine::DrawList& list, const std::string& path);
    // Draws a draw list to the window and shows it; false when art was stretched this frame.
    bool Present(const Engine::DrawList& list);

private:
    AppOptions options_;
    bool ok_ = false;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<DrawListRenderer> drawer_;
    std::unique_ptr<SdlAudioBackend> ownedAudio_;  // until a world takes it
    SdlAudioBackend* audio_ = nullptr;
};

}  // namespace PeaksSdl
