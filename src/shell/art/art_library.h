#pragma once
#include <optional>
#include <string>

#include "platform/engine/sprite_source.h"
#include "shell/art/fonts.h"
#include "shell/art/raster.h"

namespace Art {

struct PaintedSprite {
    Image image;
    int margin;
};

// Draws a sprite name into pixels; nothing for a name the art does not know.
std::optional<PaintedSprite> PaintSprite(const std::string& name, int width, int height, Fonts& fonts,
                                         float uiScale = 1.f);

// The game's drawn art as a backend asks for it: sprite names painted at the size they are
// shown (the backend keeps the textures).
class ArtLibrary : public Engine::ISpriteSource {
public:
    explicit ArtLibrary(Fonts& fonts) : fonts_(fonts) {}

    std::optional<Engine::SpritePixels> Paint(const std::string& name, int width, int height,
                                              float uiScale) override;
    std::optional<float> NaturalAspect(const std::string& name) const override;
    bool Knows(const std::string& name) const;
    Fonts& fonts() { return fonts_; }

private:
    Fonts& fonts_;
};

}  // namespace Art
