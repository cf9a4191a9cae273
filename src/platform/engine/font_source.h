#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// A text rendered white: the coverage of each pixel, top row first (the backend tints it).
struct TextPixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

// Where a backend gets its texts drawn; the game's fonts implement it.
class IFontSource {
public:
    virtual ~IFontSource() = default;
    // `wrapWidth` > 0 breaks the text into lines of at most that many pixels; nothing for empty
    // text or a missing face.
    virtual std::optional<TextPixels> RenderText(const std::string& utf8, bool bold, int pixelSize,
                                                 int wrapWidth) = 0;
};

}  // namespace Engine
