#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/art/art_context.h"

namespace Art {

// How to draw one sprite name: the painter and the transparent margin it needs around its
// content (room for soft edges, glows, and clean edges when the renderer turns it).
struct Recipe {
    std::function<void(Canvas&)> paint;
    float marginOfWidth = 0.03f;
    int minMargin = 1;
    int Margin(int width) const;
};

// The recipe for a sprite or skin name, or nothing for a name the art does not know.
std::optional<Recipe> FindRecipe(const std::string& name);
// Card faces, backs and jokers: the sprites that cast a card's shadow.
bool IsCardSprite(const std::string& name);
// Width over height of sprites whose shape is fixed (cards 5:7, icons and coins square).
std::optional<float> NaturalAspect(const std::string& name);
// Every name the art draws (card skins, backs, overlays, UI), for sheets and tests.
std::vector<std::string> KnownSpriteNames();

}  // namespace Art
