#pragma once
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {
class IFontSource;
}

namespace PeaksSdl {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

// Texts rendered white by a font source (the renderer tints them), kept per text, face, size and
// wrap width; the least recently used go once more than `capacity` are held.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Engine::IFontSource& fonts, size_t capacity = 384);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // wrapWidth 0 keeps the text on its lines; null for empty text or a missing font.
    const TextTexture* Get(const std::string& utf8, bool bold, int pixelSize, int wrapWidth = 0);
    void Clear();
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        TextTexture text;
    };
    SDL_Renderer* renderer_;
    Engine::IFontSource& fonts_;
    size_t capacity_;
    std::list<Entry> entries_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace PeaksSdl
