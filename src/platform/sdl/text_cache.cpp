#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "shell/art/fonts.h"

namespace PeaksSdl {

TextCache::TextCache(SDL_Renderer* renderer, Art::Fonts& fonts, size_t capacity)
    : renderer_(renderer), fonts_(fonts), capacity_(capacity) {}

TextCache::~TextCache() { Clear(); }

const TextTexture* TextCache::Get(const std::string& utf8, bool bold, int pixelSize, int wrapWidth) {
    if (utf8.empty() || pixelSize < 1) return nullptr;
    std::string key = utf8 + '\x1F' + (bold ? 'b' : 'r') + std::to_string(pixelSize) + 'w' + std::to_string(wrapWidth);
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->text;
    }
    TTF_Font* font = fonts_.Get(bold ? Art::Face::Bold : Art::Face::Regular, pixelSize);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    bool multiline = wrapWidth > 0 || utf8.find('\n') != std::string::npos;
    SDL_Surface* s = multiline ? TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, std::max(0, wrapWidth))
                               : TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    TextTexture tt{t, s->w, s->h};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    entries_.push_front({key, tt});
    index_[key] = entries_.begin();
    while (entries_.size() > capacity_) {
        SDL_DestroyTexture(entries_.back().text.texture);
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
