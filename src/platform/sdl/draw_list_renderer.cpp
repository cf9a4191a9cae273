/*
 * Paints a draw list through SDL in painter's order: backdrop, world sprites, then interface.
 * RenderChanges compares the list with the one its canvas shows, clips drawing to the box around
 * the differences and copies the canvas to the window; Render draws everything straight to the
 * current target. Both paths meet in DrawAll, where textures come from the caches through Acquire,
 * which limits how much new art a frame paints. Places drawn from another size are remembered and
 * count as damage in the next frame, so they sharpen even when the list stands still.
 */
#include "platform/sdl/draw_list_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

namespace PeaksSdl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Clamps, then rounds to nearest: 0.5 gives 128, and anything above 1 gives 255 instead of
// wrapping round.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// The weights add up to 1, so white gives 1 and black 0; DrawUIText compares the result with 0.7.
float Luminance(Engine::Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts)
    : renderer_(renderer), art_(sprites), texts_(texts) {}

// The canvas belongs to this object, the renderer and caches do not. SDL_DestroyRenderer frees its
// textures too, so this has to run before it.
DrawListRenderer::~DrawListRenderer() {
    if (canvas_) SDL_DestroyTexture(canvas_);
}

// Tries the exact size, then a near size if the budget is spent, then paints. With a budget of
// 140000, a first sprite of 400 by 400 (160000 pixels) is still painted, since nothing was painted
// before it; a 100 by 100 one after it then takes the nearest cached size. With no other size to
// show, it is painted over budget rather than left out.
const SpriteTexture* DrawListRenderer::Acquire(const std::string& name, int w, int h, float uiScale,
                                               const Box& where) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (const SpriteTexture* s = art_.Cached(name, w, h, uiScale)) return s;
    const long cost = static_cast<long>(w) * h;
    if (paintedPixels_ > 0 && paintedPixels_ + cost > paintBudgetPixels) {
        if (const SpriteTexture* s = art_.Nearest(name, w, h, uiScale)) {
            ++stats_.stretched;
            stretched_.push_back(where);
            return s;
        }
    }
    const SpriteTexture* s = art_.Get(name, w, h, uiScale);
    if (s) {
        paintedPixels_ += cost;
        ++stats_.painted;
    }
    return s;
}

// Leaves last_ and the canvas alone, so a later RenderChanges still compares against what the
// canvas really holds. Clearing frameClip_ lets DrawAll reach the whole target.
FrameStats DrawListRenderer::Render(const Engine::DrawList& list, int outW, int outH) {
    stats_ = {};
    stretched_.clear();
    frameClip_.reset();
    DrawAll(list, outW, outH);
    return stats_;
}

FrameStats DrawListRenderer::RenderChanges(const Engine::DrawList& list, int outW, int outH) {
    stats_ = {};
    stretched_.clear();
    // A new canvas has no usable content, so last_ is dropped with the old one, which makes Damage
    // ask for a whole frame.
    if (!canvas_ || canvasW_ != outW || canvasH_ != outH) {
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW, outH);
        canvasW_ = outW, canvasH_ = outH;
        last_.reset();
        // The canvas replaces the window's pixels when copied, instead of blending with them.
        if (canvas_) SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    }
    if (!canvas_) return Render(list, outW, outH);  // no target textures: draw straight to the window
    // Has to come before last_ and lastStretched_ are overwritten below, as it reads both.
    std::optional<Box> damage = Damage(list, outW, outH);
    SDL_SetRenderTarget(renderer_, canvas_);
    // Three outcomes: no value draws everything, a box with width draws that region, and a zero
    // box draws nothing and only shows the canvas again.
    if (!damage || damage->w > 0) {
        if (damage) {
            // The extra pixel makes up for rounding the corner down: x 10.9 and width 5.9 end at
            // 16.8, but 10 + 6 stops at 16; 10 + 7 covers it.
            SDL_Rect r{static_cast<int>(std::floor(damage->x)), static_cast<int>(std::floor(damage->y)),
                       static_cast<int>(std::ceil(damage->w)) + 1,
                       static_cast<int>(std::ceil(damage->h)) + 1};
            // Kept as a member so that SetClip can return to it after a bar's own clip.
            frameClip_ = r;
            SDL_RenderSetClipRect(renderer_, &r);
            stats_.redrawnShare = static_cast<float>(r.w) * r.h / (static_cast<float>(outW) * outH);
        } else {
            frameClip_.reset();
        }
        DrawAll(list, outW, outH);
        SDL_RenderSetClipRect(renderer_, nullptr);
        frameClip_.reset();
    } else {
        stats_.redrawnShare = 0;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    last_ = list;
    lastStretched_ = stretched_;
    return stats_;
}

// A square around the sprite's centre that ignores the angle: half the diagonal, plus 0.22 of the
// longer side, plus 2 pixels. A sprite of 100 by 100 gets about 70.7 + 22 + 2 = 94.7 on each side.
// An empty view gives an empty box, which Damage skips.
DrawListRenderer::Box DrawListRenderer::SpriteBounds(const Engine::SpriteDraw& s,
                                                     const Engine::DrawList& list, int outW, int outH) const {
    const Engine::Rect& vr = list.camera.visibleRect;
    if (vr.width <= 0 || vr.height <= 0) return {0, 0, 0, 0};
    const float ppuX = outW / vr.width, ppuY = outH / vr.height;
    const float cx = (s.position.x - vr.x) * ppuX, cy = outH - (s.position.y - vr.y) * ppuY;
    const float w = s.size.x * ppuX, h = s.size.y * ppuY;
    // Turned any way, with its margin.
    const float r = 0.5f * std::hypot(w, h) + 0.22f * std::max(w, h) + 2;
    return {cx - r, cy - r, 2 * r, 2 * r};
}

// The pad leaves room for what is drawn outside the rectangle, such as texture margins and the
// text's drop. An unturned 100 by 50 rectangle gets 0.12 * 100 + 4 = 16 on each side, so 132 by
// 82; a turned one gets half its diagonal more.
DrawListRenderer::Box DrawListRenderer::UIBounds(const Engine::UIDraw& d, int outH) const {
    const Engine::Rect& r = d.screenRect;
    float pad = 0.12f * std::max(r.width, r.height) + 4;
    if (d.rotation != 0) pad += 0.5f * std::hypot(r.width, r.height);
    return {r.x - pad, outH - r.y - r.height - pad, r.width + 2 * pad, r.height + 2 * pad};
}

// Finds one box around everything that differs from the last frame, in output pixels. No value
// means draw it all; a zero box means nothing visible changed.
std::optional<DrawListRenderer::Box> DrawListRenderer::Damage(const Engine::DrawList& list, int outW,
                                                              int outH) const {
    // A change in any of these can touch the whole picture, so entries are not compared.
    if (!last_ || last_->screenWidth != list.screenWidth || last_->screenHeight != list.screenHeight ||
        last_->hasCamera != list.hasCamera || !(last_->camera == list.camera) ||
        last_->backdrop != list.backdrop) {
        return std::nullopt;
    }
    // Starts inside out, so the first box added sets all four edges; if none is added, x1 stays
    // below x0 and the zero box is returned.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto add = [&](const Box& b) {
        if (b.w <= 0 || b.h <= 0) return;
        x0 = std::min(x0, b.x), y0 = std::min(y0, b.y), x1 = std::max(x1, b.x + b.w),
        y1 = std::max(y1, b.y + b.h);
    };
    // Entry by entry, in drawing order: an entry that differs, or moved in the order, is drawn
    // again where it was and where it is.
    const Engine::DrawList& prev = *last_;
    // Runs to the longer list, so an added entry counts where it is and a removed one where it
    // was. Entries are matched by index: one inserted early shifts those behind it, and they count
    // as changed wherever they differ from their new neighbour in the old list.
    for (size_t i = 0; i < std::max(list.sprites.size(), prev.sprites.size()); ++i) {
        const bool inNow = i < list.sprites.size(), inBefore = i < prev.sprites.size();
        if (inNow && inBefore && list.sprites[i] == prev.sprites[i]) continue;
        if (inNow) add(SpriteBounds(list.sprites[i], list, outW, outH));
        if (inBefore) add(SpriteBounds(prev.sprites[i], prev, outW, outH));
    }
    for (size_t i = 0; i < std::max(list.ui.size(), prev.ui.size()); ++i) {
        const bool inNow = i < list.ui.size(), inBefore = i < prev.ui.size();
        if (inNow && inBefore && list.ui[i] == prev.ui[i]) continue;
        if (inNow) add(UIBounds(list.ui[i], outH));
        if (inBefore) add(UIBounds(prev.ui[i], outH));
    }
    for (const Box& b : lastStretched_) add(b);
    if (x1 <= x0 || y1 <= y0) return Box{0, 0, 0, 0};
    // Cut to the output before the area is measured, so parts off the screen don't push the box
    // over the limit for a whole redraw.
    x0 = std::max(x0, 0.f), y0 = std::max(y0, 0.f);
    x1 = std::min(x1, static_cast<float>(outW)), y1 = std::min(y1, static_cast<float>(outH));
    if (x1 <= x0 || y1 <= y0) return Box{0, 0, 0, 0};
    // Most of the screen: cheaper to draw it all than to clip every sprite.
    if ((x1 - x0) * (y1 - y0) > 0.6f * outW * outH) return std::nullopt;
    return Box{x0, y0, x1 - x0, y1 - y0};
}

// Runs the same comparison as RenderChanges without drawing or changing state. A missing or
// wrongly sized canvas counts as 1, as it would have to be rebuilt.
float DrawListRenderer::PendingShare(const Engine::DrawList& list, int outW, int outH) const {
    if (!canvas_ || canvasW_ != outW || canvasH_ != outH) return 1;
    std::optional<Box> d = Damage(list, outW, outH);
    return d ? d->w * d->h / (static_cast<float>(outW) * outH) : 1.f;
}

// Null means back to the frame's own clip, not to no clip: lifting it during a partial redraw
// would let later entries paint over parts that aren't being redrawn.
void DrawListRenderer::SetClip(const SDL_Rect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, frameClip_ ? &*frameClip_ : nullptr);
        return;
    }
    SDL_Rect r = *rect;
    // With no overlap the clip becomes an empty rectangle; passing null to SDL would switch
    // clipping off instead.
    if (frameClip_ && !SDL_IntersectRect(rect, &*frameClip_, &r)) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Shared by whole and partial frames: it goes through every entry either way and leaves it to the
// clip to limit the pixels touched.
void DrawListRenderer::DrawAll(const Engine::DrawList& list, int outW, int outH) {
    // The paint budget starts afresh with each frame.
    paintedPixels_ = 0;
    // Interface scale relative to a short side of 540 pixels: 1920 by 1080 gives 2.
    uiScale_ = std::min(outW, outH) / 540.f;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0x1B, 0x2A, 0x4A, 255);
    SDL_RenderFillRect(renderer_, nullptr);  // keeps to the clip, unlike a clear
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Engine::UIDraw& d : list.backdrop) DrawBackdrop(d, outH);
    if (list.hasCamera && list.camera.visibleRect.width > 0 && list.camera.visibleRect.height > 0) {
        for (const Engine::SpriteDraw& s : list.sprites) DrawSprite(s, list, outW, outH);
    }
    for (const Engine::UIDraw& d : list.ui) {
        if (d.kind == Engine::UIDraw::Kind::Image)
            DrawUIImage(d, outH);
        else
            DrawUIText(d, outH);
    }
}

void DrawListRenderer::DrawBackdrop(const Engine::UIDraw& d, int outH) {
    // At its own size: a stretched copy would not match itself where only part of the frame is
    // drawn again.
    const Box b{d.screenRect.x, outH - d.screenRect.y - d.screenRect.height, d.screenRect.width,
                d.screenRect.height};
    const SpriteTexture* sprite =
        Acquire(d.spriteName, static_cast<int>(std::lround(b.w)), static_cast<int>(std::lround(b.h)), 1.f, b);
    if (!sprite) return;
    DrawTexture(*sprite, b, 0, nullptr, d.color, false, false);
}

// Draws the texture so that its content, without the margin, fills the box. A null pivot turns it
// about its centre; otherwise the pivot is a fraction of the box, measured from the bottom-left.
void DrawListRenderer::DrawTexture(const SpriteTexture& sprite, const Box& b, float angle, const float* pivot,
                                   Engine::Color c, bool flipX, bool flipY) {
    // The texture carries a margin around the content; scale it with the content.
    float mx = sprite.margin * b.w / std::max(sprite.width, 1),
          my = sprite.margin * b.h / std::max(sprite.height, 1);
    SDL_FRect dst{b.x - mx, b.y - my, b.w + 2 * mx, b.h + 2 * my};
    // Drawn at the size it was painted: whole pixels, so the copy is exact (no resampling, and
    // the same pixels whether the frame is drawn whole or in part).
    if (std::fabs(b.w - sprite.width) < 0.5f && std::fabs(b.h - sprite.height) < 0.5f) {
        dst = {std::round(b.x) - sprite.margin, std::round(b.y) - sprite.margin,
               static_cast<float>(sprite.width + 2 * sprite.margin),
               static_cast<float>(sprite.height + 2 * sprite.margin)};
        mx = my = static_cast<float>(sprite.margin);
    }
    // Tints stay on a cached texture after drawing, so colour and alpha are set each time, or the
    // previous user's tint would show.
    SDL_SetTextureColorMod(sprite.texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(sprite.texture, Byte(c.a));
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FPoint center{dst.w / 2, dst.h / 2};
    // SDL wants the pivot relative to dst, whose y runs down and which starts at the margin: pivot
    // (0, 0) becomes (mx, my + b.h), the content's bottom-left corner.
    if (pivot) center = {mx + pivot[0] * b.w, my + (1.f - pivot[1]) * b.h};
    SDL_RenderCopyExF(renderer_, sprite.texture, nullptr, &dst, angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

// Maps the sprite's centre from world units to pixels. DrawAll has checked that the visible
// rectangle isn't empty, which the divisions rely on.
void DrawListRenderer::DrawSprite(const Engine::SpriteDraw& s, const Engine::DrawList& list, int outW,
                                  int outH) {
    const Engine::Rect& vr = list.camera.visibleRect;
    const float ppuX = outW / vr.width, ppuY = outH / vr.height;
    const float cx = (s.position.x - vr.x) * ppuX, cy = outH - (s.position.y - vr.y) * ppuY;
    const float w = s.size.x * ppuX, h = s.size.y * ppuY;
    // Under half a pixel there is nothing to see, and Acquire would raise the size to 1 and paint
    // a texture for it.
    if (w < 0.5f || h < 0.5f) return;
    Box b{cx - w / 2, cy - h / 2, w, h};
    const SpriteTexture* sprite =
        Acquire(s.spriteName, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), 1.f,
                SpriteBounds(s, list, outW, outH));
    if (!sprite) return;
    ++stats_.sprites;
    // SDL turns clockwise for positive angles, the list counterclockwise, hence the minus sign.
    DrawTexture(*sprite, b, -s.rotation, nullptr, s.color, s.flipX, s.flipY);
}

// A plain rectangle goes the short way; a turned one needs geometry, since SDL's rectangle fill
// takes no angle.
void DrawListRenderer::FillBox(const Box& b, Engine::Color c, float angle, const float* pivot) {
    const SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    if (std::fabs(angle) < 0.01f) {
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_FRect r{b.x, b.y, b.w, b.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    float px = b.x + (pivot ? pivot[0] : 0.5f) * b.w, py = b.y + (1 - (pivot ? pivot[1] : 0.5f)) * b.h;
    float rad = angle * kPi / 180.f, cs = std::cos(rad), sn = std::sin(rad);
    // Turns a corner about the pivot. With y running down, 90 degrees takes a point on the right
    // to below the pivot, which is clockwise, as in SDL_RenderCopyExF.
    auto at = [&](float x, float y) {
        float dx = x - px, dy = y - py;
        return SDL_Vertex{{px + dx * cs - dy * sn, py + dx * sn + dy * cs}, col, {0, 0}};
    };
    SDL_Vertex v[4] = {at(b.x, b.y), at(b.x + b.w, b.y), at(b.x + b.w, b.y + b.h), at(b.x, b.y + b.h)};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

// Chooses between a plain box, a whole sprite, a radial fan and a clipped bar. Images without a
// sprite name are flat colour and need no texture.
void DrawListRenderer::DrawUIImage(const Engine::UIDraw& d, int outH) {
    Box b{d.screenRect.x, outH - d.screenRect.y - d.screenRect.height, d.screenRect.width,
          d.screenRect.height};
    const float pivot[2] = {d.pivot.x, d.pivot.y};
    const float angle = -d.rotation;
    if (d.spriteName.empty()) {
        FillBox(b, d.color, angle, pivot);
        ++stats_.uiImages;
        return;
    }
    if (d.preserveAspect) {
        if (auto aspect = art_.NaturalAspect(d.spriteName)) {
            // Fits the sprite inside its box and centres it: aspect 1 in a 200 by 100 box gives
            // 100 by 100, moved 50 to the right.
            float w = std::min(b.w, b.h * *aspect), h = w / *aspect;
            b = {b.x + (b.w - w) / 2, b.y + (b.h - h) / 2, w, h};
        }
    }
    const SpriteTexture* sprite = Acquire(d.spriteName, static_cast<int>(std::lround(b.w)),
                                          static_cast<int>(std::lround(b.h)), uiScale_, UIBounds(d, outH));
    if (!sprite) return;
    ++stats_.uiImages;
    using Fill = Engine::Image::FillMethod;
    if (d.imageType != Engine::Image::Type::Filled || d.fillAmount >= 1.f) {
        DrawTexture(*sprite, b, angle, pivot, d.color, false, false);
        return;
    }
    if (d.fillMethod == Fill::Radial360) {
        DrawRadialFill(*sprite, b, d);
        return;
    }
    // Bars fill from one end: clip the drawing to the filled part of the content.
    SDL_Rect clip;
    // Extends the clip past the content on the sides that aren't cut, so the texture's margin
    // stays visible there.
    float margin = std::max(b.w, b.h);
    if (d.fillMethod == Fill::Horizontal) {
        // At x 100, width 200 and amount 0.25, origin 0 ends the clip at 150; any other origin
        // starts it at 250.
        float fw = b.w * d.fillAmount;
        float x0 = d.fillOrigin == 0 ? b.x - margin : b.x + b.w - fw;
        float x1 = d.fillOrigin == 0 ? b.x + fw : b.x + b.w + margin;
        clip = {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(b.y - margin)),
                static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(b.h + 2 * margin))};
    } else {
        float fh = b.h * d.fillAmount;
        // Origin 0 fills from the bottom: the clip begins fh above the lower edge, as y runs down
        // here.
        float y0 = d.fillOrigin == 0 ? b.y + b.h - fh : b.y - margin;
        float y1 = d.fillOrigin == 0 ? b.y + b.h + margin : b.y + fh;
        clip = {static_cast<int>(std::floor(b.x - margin)), static_cast<int>(std::floor(y0)),
                static_cast<int>(std::ceil(b.w + 2 * margin)), static_cast<int>(std::ceil(y1 - y0))};
    }
    SetClip(&clip);
    DrawTexture(*sprite, b, angle, pivot, d.color, false, false);
    // Back to the frame's clip, or the entries after this one would be cut to the bar.
    SetClip(nullptr);
}

void DrawListRenderer::DrawRadialFill(const SpriteTexture& sprite, const Box& b, const Engine::UIDraw& d) {
    // A fan from the centre, starting at the bottom and running clockwise.
    const int segments = std::max(2, static_cast<int>(std::ceil(64 * d.fillAmount)));
    const float tw = static_cast<float>(sprite.width + 2 * sprite.margin),
                th = static_cast<float>(sprite.height + 2 * sprite.margin);
    // The colour goes into the vertices because SDL_RenderGeometry ignores the texture's colour
    // and alpha modulation.
    const SDL_Color col{Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a)};
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    // Maps a point in the box to the texture, skipping the margin: the box's left edge lands at
    // margin / tw, not at 0.
    auto vertex = [&](float x, float y) {
        float u = (sprite.margin + (x - b.x) / b.w * sprite.width) / tw;
        float v = (sprite.margin + (y - b.y) / b.h * sprite.height) / th;
        return SDL_Vertex{{x, y}, col, {u, v}};
    };
    std::vector<SDL_Vertex> verts{vertex(cx, cy)};
    for (int i = 0; i <= segments; ++i) {
        // Angle 0 points down the screen; clockwise on screen.
        float a = 2 * kPi * d.fillAmount * i / segments;
        float dx = -std::sin(a), dy = std::cos(a);
        // The distance along the ray to the box's edge is the nearer of its side and its top or
        // bottom. In a 100 by 60 box, straight down gives 30. The 1e9 stands in where the ray runs
        // parallel to an edge and the division would be by zero.
        float t =
            std::min(dx != 0 ? (b.w / 2) / std::fabs(dx) : 1e9f, dy != 0 ? (b.h / 2) / std::fabs(dy) : 1e9f);
        verts.push_back(vertex(cx + dx * t, cy + dy * t));
    }
    std::vector<int> idx;
    // Vertex 0 is the centre and the rim holds segments + 1 points, so i + 1 stays in range on the
    // last turn.
    for (int i = 1; i <= segments; ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, sprite.texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

// Fits the text to its rectangle, aligns it there, then draws it, with a drop beneath if it is
// light.
void DrawListRenderer::DrawUIText(const Engine::UIDraw& d, int outH) {
    Box r{d.screenRect.x, outH - d.screenRect.y - d.screenRect.height, d.screenRect.width,
          d.screenRect.height};
    int size = std::max(1, static_cast<int>(std::lround(d.fontSizePixels)));
    const TextTexture* t = texts_.Get(d.text, d.bold, size);
    if (!t) return;
    // Allows 2% of overhang, so rounding in the measured width doesn't make text wrap or shrink.
    if (t->width > r.w * 1.02f && r.w > 0) {
        // Too wide: wrap when the box has room for more lines, else shrink to fit.
        if (r.h >= t->height * 1.9f) {
            t = texts_.Get(d.text, d.bold, size, static_cast<int>(r.w));
        } else {
            // Size 24 measuring 300 in a box of 200 becomes 16. Below 6 it stops shrinking and may
            // stick out.
            int smaller = std::max(6, static_cast<int>(size * r.w / t->width));
            t = texts_.Get(d.text, d.bold, smaller);
        }
        if (!t) return;
    }
    // Anchors run upper-left .. lower-right, three to a row.
    const int col = static_cast<int>(d.alignment) % 3, row = static_cast<int>(d.alignment) / 3;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - t->width) / 2 : r.x + r.w - t->width;
    float y = row == 0 ? r.y : row == 1 ? r.y + (r.h - t->height) / 2 : r.y + r.h - t->height;
    SDL_FRect dst{x, y, static_cast<float>(t->width), static_cast<float>(t->height)};
    // Text turns about its rectangle's pivot, not its own centre, so the point is given relative
    // to dst. Both copies use it, and the drop stays straight below the text at any angle.
    SDL_FPoint center{r.x + d.pivot.x * r.w - x, r.y + (1 - d.pivot.y) * r.h - y};
    const float angle = -d.rotation;
    // Light text gets a soft drop so it reads over the table and bright art alike.
    if (Luminance(d.color) > 0.7f && size >= 12) {
        float off = std::max(1.f, size * 0.06f);
        SDL_FRect sh{dst.x, dst.y + off, dst.w, dst.h};
        // Both copies use the same texture, so the drop's dark tint has to be replaced before the
        // text itself is drawn.
        SDL_SetTextureColorMod(t->texture, 8, 12, 28);
        SDL_SetTextureAlphaMod(t->texture, Byte(d.color.a * 0.45f));
        SDL_RenderCopyExF(renderer_, t->texture, nullptr, &sh, angle, &center, SDL_FLIP_NONE);
    }
    SDL_SetTextureColorMod(t->texture, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b));
    SDL_SetTextureAlphaMod(t->texture, Byte(d.color.a));
    SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, angle, &center, SDL_FLIP_NONE);
    ++stats_.texts;
}

}  // namespace PeaksSdl
