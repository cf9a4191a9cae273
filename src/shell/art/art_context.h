#pragma once
#include "shell/art/fonts.h"
#include "shell/art/raster.h"

namespace Art {

// What a painter gets: the image, the box its content fills (the sprite's size without its
// transparent margin) and the fonts. `uiScale` is screen pixels per layout pixel (1 at 540
// wide), for details that follow the screen rather than the sprite (panel corner radius).
struct Canvas {
    Image& image;
    Box box;
    Fonts& fonts;
    float uiScale = 1.f;
    float w() const { return box.width(); }
    float h() const { return box.height(); }
    Vec At(float fx, float fy) const { return {box.x0 + fx * box.width(), box.y0 + fy * box.height()}; }
};

// Centres a mask's ink on `c`.
inline void DrawCentered(Canvas& cv, const Mask& m, Vec c, const Paint& p, float opacity = 1.f) {
    Vec inkCenter = m.ink.center();
    cv.image.DrawMask(m, c.x - inkCenter.x, c.y - inkCenter.y, p, opacity);
}

}  // namespace Art
