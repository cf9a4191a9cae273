#pragma once
#include <SDL_rect.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace PeaksSdl {

class SpriteCache;
class TextCache;
struct SpriteTexture;

struct FrameStats {
    int sprites = 0, uiImages = 0, texts = 0;
    float redrawnShare = 1;  // of the output's area
    int painted = 0;         // sprites drawn into new textures this frame
    int stretched = 0;       // sprites shown from another size because the frame's budget was spent
    bool complete() const { return stretched == 0; }
};

// Draws an engine draw list with SDL_Renderer: the backdrop, world sprites through the camera,
// then the interface canvases. New sprite sizes are drawn within
// a per-frame budget so that scaling animations never stall a frame; a frame that had to
// stretch another size says so, and the loop draws again once the exact sizes are ready.
class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // The whole frame into the current target.
    FrameStats Render(const Engine::DrawList& list, int outputWidth, int outputHeight);
    // The frame into the window: only the region where something differs from the frame drawn
    // before is drawn again (into a kept canvas), then the canvas is shown. A card shaking on a
    // still board costs the card's corner of the screen, not the screen.
    FrameStats RenderChanges(const Engine::DrawList& list, int outputWidth, int outputHeight);
    // The share of the output RenderChanges would draw again for this list (1: all of it).
    float PendingShare(const Engine::DrawList& list, int outputWidth, int outputHeight) const;
    // The kept canvas was lost (device reset): the next frame is drawn whole.
    void Invalidate() { last_.reset(); }

    // Pixels of new sprites drawn per frame before stand-ins are used (the first always draws).
    int paintBudgetPixels = 140000;

private:
    struct Box {
        float x, y, w, h;  // top-left origin, output pixels
    };
    void DrawAll(const Engine::DrawList& list, int outW, int outH);
    std::optional<Box> Damage(const Engine::DrawList& list, int outW, int outH) const;
    Box SpriteBounds(const Engine::SpriteDraw& s, const Engine::DrawList& list, int outW, int outH) const;
    Box UIBounds(const Engine::UIDraw& d, int outH) const;
    void SetClip(const SDL_Rect* rect);
    // `where` is the sprite's place on screen, remembered when a stand-in is drawn.
    const SpriteTexture* Acquire(const std::string& name, int w, int h, float uiScale, const Box& where);
    void DrawBackdrop(const Engine::UIDraw& d, int outH);
    void DrawSprite(const Engine::SpriteDraw& s, const Engine::DrawList& list, int outW, int outH);
    void DrawTexture(const SpriteTexture& sprite, const Box& content, float angle, const float* pivot,
                     Engine::Color c, bool flipX, bool flipY);
    void DrawUIImage(const Engine::UIDraw& d, int outH);
    void DrawUIText(const Engine::UIDraw& d, int outH);
    void DrawRadialFill(const SpriteTexture& sprite, const Box& content, const Engine::UIDraw& d);
    void FillBox(const Box& b, Engine::Color c, float angle, const float* pivot);

    SDL_Renderer* renderer_;
    SpriteCache& art_;
    TextCache& texts_;
    float uiScale_ = 1;
    FrameStats stats_;
    long paintedPixels_ = 0;
    SDL_Texture* canvas_ = nullptr;
    int canvasW_ = 0, canvasH_ = 0;
    std::optional<Engine::DrawList> last_;        // what the canvas shows
    std::vector<Box> stretched_, lastStretched_;  // drawn from a stand-in size, to draw again
    std::optional<SDL_Rect> frameClip_;
};

}  // namespace PeaksSdl
