/*
 * Lays the known sprite names out in a grid of 13 columns, paints each one with the game's own
 * painter and saves the result as a PNG. Cells are one size, a 5:7 card plus padding, and each
 * sprite sits at its cell's top-left.
 */
#include "platform/sdl/art_sheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "shell/art/art_library.h"
#include "shell/art/catalog.h"

namespace PeaksSdl {

namespace {

// The size a sprite is shown at on the sheet, from its usual shape.
void SheetSize(const std::string& name, int cardWidth, int& w, int& h) {
    // Later rules override earlier ones: the card shape first, then square, then the shapes chosen
    // by name.
    w = cardWidth;
    h = cardWidth * 7 / 5;
    auto aspect = Art::NaturalAspect(name);
    if (aspect && *aspect == 1.f) h = w;
    auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
    if (starts("Button_") || name == "Ribbon" || name == "PriceTag" || name == "Pill" || starts("ScoreBar")) h = w / 3;
    if (starts("ComboArrow")) w = h = cardWidth / 2;
}

}  // namespace

bool WriteArtSheet(Art::Fonts& fonts, const std::string& path, int cardWidth) {
    const std::vector<std::string> names = Art::KnownSpriteNames();
    const int cols = 13, pad = std::max(6, cardWidth / 10);
    const int cellW = cardWidth + pad, cellH = cardWidth * 7 / 5 + pad;
    // Rounds up, so 14 names take 2 rows.
    const int rows = static_cast<int>((names.size() + cols - 1) / cols);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cellW + pad, rows * cellH + pad, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return false;
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0x1E, 0x5A, 0x6E, 255));
    for (size_t i = 0; i < names.size(); ++i) {
        int w = 0, h = 0, margin = 0;
        SheetSize(names[i], cardWidth, w, h);
        SDL_Surface* s = Art::PaintSpriteSurface(names[i], w, h, fonts, 1.f, &margin);
        // A sprite that can't be painted leaves its cell empty and the others keep their places.
        if (!s) continue;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        // The painted surface is larger than w by h; subtracting the margin puts the content, not
        // its border, on the grid.
        SDL_Rect dst{static_cast<int>(i % cols) * cellW + pad - margin, static_cast<int>(i / cols) * cellH + pad - margin, s->w, s->h};
        SDL_BlitSurface(s, nullptr, sheet, &dst);
        SDL_FreeSurface(s);
    }
    bool ok = IMG_SavePNG(sheet, path.c_str()) == 0;
    SDL_FreeSurface(sheet);
    return ok;
}

}  // namespace PeaksSdl
