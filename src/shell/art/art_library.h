#pragma once
#include <cstddef>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "shell/art/fonts.h"
#include "shell/art/raster.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Art {

// A sprite drawn at a size: `width` x `height` is the content; the texture is larger by
// `margin` on every side (soft edges, and clean edges when turned).
struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0, margin = 0;
};

struct PaintedSprite {
    Image image;
    int margin;
};

// Draws a sprite name into pixels; nothing for a name the art does not know.
std::optional<PaintedSprite> PaintSprite(const std::string& name, int width, int height, Fonts& fonts, float uiScale = 1.f);
// The same as a new SDL surface (RGBA32, straight alpha), for screenshots and sheets.
SDL_Surface* PaintSpriteSurface(const std::string& name, int width, int height, Fonts& fonts, float uiScale = 1.f,
                                int* margin = nullptr);

// Textures of the game's art, drawn on first use and kept per name and size. The least
// recently used ones are released once the cache passes its budget.
class ArtLibrary {
public:
    ArtLibrary(SDL_Renderer* renderer, Fonts& fonts, size_t budgetBytes = 96u << 20);
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // nullptr for an unknown name (warned once per name) or a size below one pixel.
    const Sprite* Get(const std::string& name, int width, int height, float uiScale = 1.f);
    // Only what is drawn already: the exact size, or null.
    const Sprite* Cached(const std::string& name, int width, int height, float uiScale = 1.f);
    // The drawn size of the name closest to the one asked for with the same shape, or null; the
    // renderer stretches it for a frame when drawing the exact size would take too long.
    const Sprite* Nearest(const std::string& name, int width, int height, float uiScale = 1.f);
    bool Knows(const std::string& name) const;
    void Clear();
    size_t bytes() const { return bytes_; }
    size_t count() const { return entries_.size(); }
    Fonts& fonts() { return fonts_; }

private:
    struct Entry {
        std::string key;
        std::string name;
        float uiScale;
        Sprite sprite;
        size_t bytes;
    };
    void Evict();
    static std::string KeyOf(const std::string& name, int width, int height, float uiScale);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    size_t budget_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::set<std::string> warned_;
};

}  // namespace Art
