/*
 * Turns painted pixels into textures and keeps them in a list ordered by use. Get tries Cached
 * first, then paints, uploads, puts the entry at the front and lets Evict trim the back. index_
 * holds iterators into entries_, so the list, the index and bytes_ have to change together. A
 * returned pointer lasts until its entry is evicted or Clear runs.
 */
#include "platform/sdl/sprite_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/services/log.h"

namespace PeaksSdl {

// The caller frees the surface; null means SDL could not create it.
SDL_Surface* SurfaceOf(const Engine::SpritePixels& pixels) {
    const int w = pixels.fullWidth(), h = pixels.fullHeight();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // Copied row by row because the surface's pitch may be wider than w * 4 bytes.
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    pixels.rgba.data() + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
    }
    SDL_UnlockSurface(s);
    return s;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, Engine::ISpriteSource& source, size_t budgetBytes)
    : renderer_(renderer), source_(source), budget_(budgetBytes) {}

// The renderer must still exist at this point, since the textures belong to it.
SpriteCache::~SpriteCache() {
    Clear();
}

std::string SpriteCache::KeyOf(const std::string& name, int width, int height, float uiScale) {
    // Scales are told apart to a hundredth: 1.5 and 1.501 both give 150 and share an entry.
    int scaleKey = static_cast<int>(std::lround(uiScale * 100));
    return name + '|' + std::to_string(width) + 'x' + std::to_string(height) + '@' + std::to_string(scaleKey);
}

const SpriteTexture* SpriteCache::Cached(const std::string& name, int width, int height, float uiScale) {
    auto it = index_.find(KeyOf(name, width, height, uiScale));
    if (it == index_.end()) return nullptr;
    // Splicing moves the node without copying it, so the iterator in index_ stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->sprite;
}

const SpriteTexture* SpriteCache::Nearest(const std::string& name, int width, int height, float uiScale) {
    const float aspect = static_cast<float>(width) / std::max(height, 1);
    const Entry* best = nullptr;
    float bestDist = 0;
    for (const Entry& e : entries_) {
        if (e.name != name || std::fabs(e.uiScale - uiScale) > 0.01f) continue;
        float a = static_cast<float>(e.sprite.width) / std::max(e.sprite.height, 1);
        // Shapes may differ by 3 percent: for an aspect of 2, a sprite of 203x100 still matches.
        if (std::fabs(a - aspect) > 0.03f * aspect) continue;
        // The logarithm weighs ratios, so half and double the width are equally far away (about
        // 0.69).
        float d = std::fabs(std::log(static_cast<float>(e.sprite.width) / std::max(width, 1)));
        if (!best || d < bestDist) best = &e, bestDist = d;
    }
    return best ? &best->sprite : nullptr;
}

const SpriteTexture* SpriteCache::Get(const std::string& name, int width, int height, float uiScale) {
    if (width < 1 || height < 1) return nullptr;
    if (const SpriteTexture* s = Cached(name, width, height, uiScale)) return s;
    std::string key = KeyOf(name, width, height, uiScale);
    std::optional<Engine::SpritePixels> pixels = source_.Paint(name, width, height, uiScale);
    SDL_Surface* surface = pixels ? SurfaceOf(*pixels) : nullptr;
    if (!surface) {
        // insert succeeds once per name, so a sprite asked for every frame does not flood the log.
        if (warned_.insert(name).second) Orvane::Services::Log::Warning("No art for sprite \"" + name + "\"");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    size_t bytes = static_cast<size_t>(surface->w) * surface->h * 4;
    SDL_FreeSurface(surface);
    if (!texture) {
        Orvane::Services::Log::Error(std::string("Texture for \"") + name + "\" failed: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // width and height are the content size asked for, while bytes also counts the margins.
    entries_.push_front(
        Entry{key, name, uiScale, SpriteTexture{texture, width, height, pixels->margin}, bytes});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    Evict();
    return &entries_.front().sprite;
}

void SpriteCache::Evict() {
    // Never drop the sprite just made: the caller is about to draw it.
    while (bytes_ > budget_ && entries_.size() > 1) {
        Entry& last = entries_.back();
        SDL_DestroyTexture(last.sprite.texture);
        bytes_ -= last.bytes;
        // The index entry goes first, because the key is stored in the node that pop_back
        // destroys.
        index_.erase(last.key);
        entries_.pop_back();
    }
}

void SpriteCache::Clear() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.sprite.texture);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace PeaksSdl
