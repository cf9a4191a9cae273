/*
 * Opens font files through SDL_ttf on demand and turns UTF-8 strings into alpha coverage. Render
 * and RenderText both take their font from Get and their pixels from AlphaOf; Render also measures
 * the ink, which RenderInkHeight uses to pick a font size. The fonts and the sized masks are
 * cached in the object, so even a rendering call changes its state.
 */
#include "shell/art/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/services/log.h"

namespace Art {

namespace {

std::string FileOf(Face face) {
    return face == Face::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

// The alpha of a white text surface, row by row.
Engine::TextPixels AlphaOf(SDL_Surface* s) {
    Engine::TextPixels out;
    // Only the converted copy is freed here; the caller still owns the surface it passed in. A
    // failed conversion gives a result with no pixels.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return out;
    out.width = argb->w;
    out.height = argb->h;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond width *
        // 4.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

// A text surface as a mask, its ink being the pixels that clearly show.
Mask MaskFromSurface(SDL_Surface* s) {
    Engine::TextPixels text = AlphaOf(s);
    Mask m;
    m.width = text.width;
    m.height = text.height;
    m.alpha = std::move(text.alpha);
    // The limits start inside out, so the first ink pixel sets all four. If no pixel passes the
    // threshold, maxX stays -1 and the ink box keeps its default.
    int minX = m.width, minY = m.height, maxX = -1, maxY = -1;
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            if (m.alpha[static_cast<size_t>(y) * m.width + x] > 24) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    }
    // Adding one makes the far edges exclusive: ink in columns 3 to 7 gives x0 = 3, x1 = 8 and a
    // width of 5.
    if (maxX >= 0) m.ink = {static_cast<float>(minX), static_cast<float>(minY), maxX + 1.f, maxY + 1.f};
    return m;
}

}  // namespace

Fonts::Fonts(std::string dir) : dir_(std::move(dir)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Orvane::Services::Log::Error(std::string("Text renderer unavailable: ") + TTF_GetError());
        return;
    }
    ok_ = Get(Face::Regular, 16) != nullptr && Get(Face::Bold, 16) != nullptr;
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* Fonts::Get(Face face, int pixelSize) {
    // Clamping before the key is built lets sizes 512 and 600 share one open font.
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto key = std::make_pair(face, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    std::string path = dir_ + "/" + FileOf(face);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font)
        Orvane::Services::Log::Error("Font missing: " + path);
    else
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so a missing file is logged once for each face and size
    // and not tried again. The destructor skips these entries.
    open_[key] = font;
    return font;
}

Mask Fonts::Render(const std::string& utf8, Face face, int pixelSize) {
    TTF_Font* font = Get(face, pixelSize);
    if (!font || utf8.empty()) return {};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return {};
    Mask m = MaskFromSurface(s);
    SDL_FreeSurface(s);
    return m;
}

std::optional<Engine::TextPixels> Fonts::RenderText(const std::string& utf8, bool bold, int pixelSize,
                                                    int wrapWidth) {
    if (utf8.empty() || pixelSize < 1) return std::nullopt;
    TTF_Font* font = Get(bold ? Face::Bold : Face::Regular, pixelSize);
    if (!font) return std::nullopt;
    const SDL_Color white{255, 255, 255, 255};
    // The single-line call does not break at newlines, so such text takes the wrapped one, where a
    // width of 0 breaks only at newlines.
    const bool multiline = wrapWidth > 0 || utf8.find('\n') != std::string::npos;
    SDL_Surface* s = multiline
                         ? TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, std::max(0, wrapWidth))
                         : TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    if (!s) return std::nullopt;
    Engine::TextPixels out = AlphaOf(s);
    SDL_FreeSurface(s);
    return out;
}

Mask Fonts::RenderInkHeight(const std::string& utf8, Face face, float inkHeight) {
    // The height is keyed in quarter pixels, so 10.0 and 10.1 both round to 40 and share whichever
    // mask was made first.
    std::string key =
        utf8 + (face == Face::Bold ? "|b|" : "|r|") + std::to_string(std::lround(inkHeight * 4));
    if (auto it = sized_.find(key); it != sized_.end()) return it->second;
    if (sized_.size() > 4096) sized_.clear();
    const int probe = 64;
    Mask m = Render(utf8, face, probe);
    if (m.ink.height() <= 0) return m;
    // Ink height grows about in step with font size: if the probe at 64 has ink 48 tall and 24 is
    // wanted, the size becomes 32. Text without ink has returned already, which keeps the divisor
    // above zero.
    int size = static_cast<int>(std::lround(probe * inkHeight / m.ink.height()));
    if (size != probe) m = Render(utf8, face, size);
    sized_[key] = m;
    return m;
}

}  // namespace Art
