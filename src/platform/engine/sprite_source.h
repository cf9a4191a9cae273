#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// A sprite drawn at a size: `width` x `height` is the content; the pixels are larger by `margin`
// on every side (soft edges, and clean edges when turned). Straight-alpha RGBA, top row first.
struct SpritePixels {
    int width = 0, height = 0, margin = 0;
    std::vector<std::uint8_t> rgba;
    int fullWidth() const { return width + 2 * margin; }
    int fullHeight() const { return height + 2 * margin; }
};

// Where a backend gets the pixels behind sprite names; the game's art implements it.
class ISpriteSource {
public:
    virtual ~ISpriteSource() = default;
    // Nothing for a name the source does not know or a size below one pixel. `uiScale` is screen
    // pixels per layout pixel, for details that follow the screen rather than the sprite.
    virtual std::optional<SpritePixels> Paint(const std::string& name, int width, int height,
                                              float uiScale) = 0;
    // Width over height of a sprite whose shape is fixed, for images that keep their aspect.
    virtual std::optional<float> NaturalAspect(const std::string& name) const = 0;
};

}  // namespace Engine
