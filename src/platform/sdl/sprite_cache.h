#pragma once
#include <cstddef>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/engine/sprite_source.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace PeaksSdl {

// A sprite drawn at a size: `width` x `height` is the content; the texture is larger by
// `margin` on every side.
struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0, margin = 0;
};

// A new SDL surface (RGBA32, straight alpha) holding the pixels, for screenshots and tests.
SDL_Surface* SurfaceOf(const Engine::SpritePixels& pixels);

// Textures of a sprite source's sprites, painted on first use and kept per name and size. The
// least recently used ones are released once the cache passes its budget.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, Engine::ISpriteSource& source, size_t budgetBytes = 96u << 20);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // nullptr for an unknown name (warned once per name) or a size below one pixel.
    const SpriteTexture* Get(const std::string& name, int width, int height, float uiScale = 1.f);
    // Only what is drawn already: the exact size, or null.
    const SpriteTexture* Cached(const std::string& name, int width, int height, float uiScale = 1.f);
    // The drawn size of the name closest to the one asked for with the same shape, or null; the
    // renderer stretches it for a frame when drawing the exact size would take too long.
    const SpriteTexture* Nearest(const std::string& name, int width, int height, float uiScale = 1.f);
    std::optional<float> NaturalAspect(const std::string& name) const { return source_.NaturalAspect(name); }
    void Clear();
    size_t bytes() const { return bytes_; }
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        std::string name;
        float uiScale;
        SpriteTexture sprite;
        size_t bytes;
    };
    void Evict();
    static std::string KeyOf(const std::string& name, int width, int height, float uiScale);

    SDL_Renderer* renderer_;
    Engine::ISpriteSource& source_;
    size_t budget_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::set<std::string> warned_;
};

}  // namespace PeaksSdl
