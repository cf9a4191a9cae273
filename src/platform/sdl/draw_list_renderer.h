#pragma once
#include <string>

#include "platform/engine/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Art {
class ArtLibrary;
struct Sprite;
}  // namespace Art

namespace PeaksSdl {

class TextCache;

struct FrameStats {
    int sprites = 0, uiImages = 0, texts = 0;
    int painted = 0;    // sprites drawn into new textures this frame
    int stretched = 0;  // sprites shown from another size because the frame's budget was spent
    bool complete() const { return stretched == 0; }
};

// Draws an engine draw list with SDL_Renderer: the table, world sprites through the camera
// (cards with their shadows), then the interface canvases. New sprite sizes are drawn within
// a per-frame budget so that scaling animations never stall a frame; a frame that had to
// stretch another size says so, and the loop draws again once the exact sizes are ready.
class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, Art::ArtLibrary& art, TextCache& texts);

    FrameStats Render(const Engine::DrawList& list, int outputWidth, int outputHeight);

    // Pixels of new sprites drawn per frame before stand-ins are used (the first always draws).
    int paintBudgetPixels = 140000;

private:
    struct Box {
        float x, y, w, h;  // top-left origin, output pixels
    };
    const Art::Sprite* Acquire(const std::string& name, int w, int h, float uiScale);
    void DrawTable(int w, int h);
    void DrawSprite(const Engine::SpriteDraw& s, const Engine::DrawList& list, int outW, int outH);
    void DrawCardShadow(const Engine::SpriteDraw& s, const Box& b, bool flying);
    void DrawTexture(const Art::Sprite& sprite, const Box& content, float angle, const float* pivot, Engine::Color c,
                     bool flipX, bool flipY);
    void DrawUIImage(const Engine::UIDraw& d, int outH);
    void DrawUIText(const Engine::UIDraw& d, int outH);
    void DrawRadialFill(const Art::Sprite& sprite, const Box& content, const Engine::UIDraw& d);
    void FillBox(const Box& b, Engine::Color c, float angle, const float* pivot);
    int FlightLayerValue() const;

    SDL_Renderer* renderer_;
    Art::ArtLibrary& art_;
    TextCache& texts_;
    float uiScale_ = 1;
    FrameStats stats_;
    long paintedPixels_ = 0;
};

}  // namespace PeaksSdl
