/*
 * Renders texts to white textures and reuses them, with the latest used at the front of a list.
 * Get builds a key from the text and its settings, and on a miss renders, uploads and then trims
 * the back. index_ points into entries_, so both change together, and a returned pointer lasts
 * until its entry is dropped.
 */
#include "platform/sdl/text_cache.h"

#include <SDL.h>

#include "platform/engine/font_source.h"

namespace PeaksSdl {

namespace {

// White pixels with the text's coverage as alpha.
SDL_Surface* SurfaceOf(const Engine::TextPixels& text) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, text.width, text.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < text.height; ++y) {
        // Pixels are written as whole 32-bit values with alpha in the top byte: coverage 128
        // becomes 0x80FFFFFF.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < text.width; ++x)
            row[x] = 0x00FFFFFFu | static_cast<uint32_t>(text.alpha[static_cast<size_t>(y) * text.width + x])
                                       << 24;
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, Engine::IFontSource& fonts, size_t capacity)
    : renderer_(renderer), fonts_(fonts), capacity_(capacity) {}

TextCache::~TextCache() {
    Clear();
}

const TextTexture* TextCache::Get(const std::string& utf8, bool bold, int pixelSize, int wrapWidth) {
    if (utf8.empty() || pixelSize < 1) return nullptr;
    // The separator keeps digits in the text apart from the settings: bold at 24 without wrapping
    // ends in b24w0.
    std::string key =
        utf8 + '\x1F' + (bold ? 'b' : 'r') + std::to_string(pixelSize) + 'w' + std::to_string(wrapWidth);
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->text;
    }
    std::optional<Engine::TextPixels> pixels = fonts_.RenderText(utf8, bold, pixelSize, wrapWidth);
    SDL_Surface* s = pixels ? SurfaceOf(*pixels) : nullptr;
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    TextTexture tt{t, s->w, s->h};
    SDL_FreeSurface(s);
    // Failures are not stored, so the next call tries again.
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    entries_.push_front({key, tt});
    index_[key] = entries_.begin();
    while (entries_.size() > capacity_) {
        SDL_DestroyTexture(entries_.back().text.texture);
        // Erase by key before pop_back destroys the string.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return &entries_.front().text;
}

void TextCache::Clear() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.text.texture);
    entries_.clear();
    index_.clear();
}

}  // namespace PeaksSdl
