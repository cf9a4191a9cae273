/*
 * Turns a sprite name and size into pixels by running its catalog recipe on a fresh image, then
 * hands backends the result as straight RGBA.
 */
#include "shell/art/art_library.h"

#include "shell/art/catalog.h"

namespace Art {

std::optional<PaintedSprite> PaintSprite(const std::string& name, int width, int height, Fonts& fonts,
                                         float uiScale) {
    auto recipe = FindRecipe(name);
    if (!recipe || width < 1 || height < 1) return std::nullopt;
    int margin = recipe->Margin(width);
    // The margin is added around the asked size: 100 by 140 with margin 3 gives a 106 by 146 image
    // and a content box from (3, 3) to (103, 143).
    PaintedSprite out{Image(width + 2 * margin, height + 2 * margin), margin};
    Canvas cv{out.image,
              Box{static_cast<float>(margin), static_cast<float>(margin), static_cast<float>(margin + width),
                  static_cast<float>(margin + height)},
              fonts, uiScale};
    recipe->paint(cv);
    return out;
}

std::optional<Engine::SpritePixels> ArtLibrary::Paint(const std::string& name, int width, int height,
                                                      float uiScale) {
    auto painted = PaintSprite(name, width, height, fonts_, uiScale);
    if (!painted) return std::nullopt;
    // Width and height leave the margin out, though the pixels include it.
    return Engine::SpritePixels{width, height, painted->margin, painted->image.StraightRgba()};
}

std::optional<float> ArtLibrary::NaturalAspect(const std::string& name) const {
    return Art::NaturalAspect(name);
}

bool ArtLibrary::Knows(const std::string& name) const {
    return FindRecipe(name).has_value();
}

}  // namespace Art
