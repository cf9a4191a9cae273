#include "shell/art/art_library.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/services/log.h"
#include "shell/art/catalog.h"

namespace Art {

std::optional<PaintedSprite> PaintSprite(const std::string& name, int width, int height, Fonts& fonts, float uiScale) {
    auto recipe = FindRecipe(name);
    if (!recipe || width < 1 || height < 1) return std::nullopt;
    int margin = recipe->Margin(width);
    PaintedSprite out{Image(width + 2 * margin, height + 2 * margin), margin};
    Canvas cv{out.image, Box{static_cast<float>(margin), static_cast<float>(margin), static_cast<float>(margin + width),
                             static_cast<float>(margin + height)},
              fonts, uiScale};
    recipe->paint(cv);
    return out;
}

SDL_Surface* PaintSpriteSurface(const std::string& name, int width, int height, Fonts& fonts, float uiScale, int* margin) {
    auto painted = PaintSprite(name, width, height, fonts, uiScale);
    if (!painted) return nullptr;
    const Image& img = painted->image;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width(), img.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    std::vector<uint8_t> rgba = img.StraightRgba();
    SDL_LockSurface(s);
    for (int y = 0; y < img.height(); ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + static_cast<size_t>(y) * img.width() * 4,
                    static_cast<size_t>(img.width()) * 4);
    }
    SDL_UnlockSurface(s);
    if (margin) *margin = painted->margin;
    return s;
}

ArtLibrary::ArtLibrary(SDL_Renderer* renderer, Fonts& fonts, size_t budgetBytes)
    : renderer_(renderer), fonts_(fonts), budget_(budgetBytes) {}

ArtLibrary::~ArtLibrary() { Clear(); }

bool ArtLibrary::Knows(const std::string& name) const { return FindRecipe(name).has_value(); }

std::string ArtLibrary::KeyOf(const std::string& name, int width, int height, float uiScale) {
    int scaleKey = static_cast<int>(std::lround(uiScale * 100));
    return name + '|' + std::to_string(width) + 'x' + std::to_string(height) + '@' + std::to_string(scaleKey);
}

const Sprite* ArtLibrary::Cached(const std::string& name, int width, int height, float uiScale) {
    auto it = index_.find(KeyOf(name, width, height, uiScale));
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->sprite;
}

const Sprite* ArtLibrary::Nearest(const std::string& name, int width, int height, float uiScale) {
    const float aspect = static_cast<float>(width) / std::max(height, 1);
    const Entry* best = nullptr;
    float bestDist = 0;
    for (const Entry& e : entries_) {
        if (e.name != name || std::fabs(e.uiScale - uiScale) > 0.01f) continue;
        float a = static_cast<float>(e.sprite.width) / std::max(e.sprite.height, 1);
        if (std::fabs(a - aspect) > 0.03f * aspect) continue;
        float d = std::fabs(std::log(static_cast<float>(e.sprite.width) / std::max(width, 1)));
        if (!best || d < bestDist) best = &e, bestDist = d;
    }
    return best ? &best->sprite : nullptr;
}

const Sprite* ArtLibrary::Get(const std::string& name, int width, int height, float uiScale) {
    if (width < 1 || height < 1) return nullptr;
    if (const Sprite* s = Cached(name, width, height, uiScale)) return s;
    std::string key = KeyOf(name, width, height, uiScale);
    int margin = 0;
    SDL_Surface* surface = PaintSpriteSurface(name, width, height, fonts_, uiScale, &margin);
    if (!surface) {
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
    entries_.push_front(Entry{key, name, uiScale, Sprite{texture, width, height, margin}, bytes});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    Evict();
    return &entries_.front().sprite;
}

void ArtLibrary::Evict() {
    // Never drop the sprite just made: the caller is about to draw it.
    while (bytes_ > budget_ && entries_.size() > 1) {
        Entry& last = entries_.back();
        SDL_DestroyTexture(last.sprite.texture);
        bytes_ -= last.bytes;
        index_.erase(last.key);
        entries_.pop_back();
    }
}

void ArtLibrary::Clear() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.sprite.texture);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace Art
