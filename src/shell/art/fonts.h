#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/font_source.h"
#include "shell/art/raster.h"

typedef struct _TTF_Font TTF_Font;

namespace Art {

enum class Face { Regular, Bold };

// The shipped DejaVu faces, opened once per pixel size, and text rendered into coverage masks:
// for the art's own lettering and, as the backend's font source, for every text on screen.
class Fonts : public Engine::IFontSource {
public:
    // `dir` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    explicit Fonts(std::string dir);
    ~Fonts() override;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ok() const { return ok_; }
    TTF_Font* Get(Face face, int pixelSize);
    // UTF-8 text as a mask; an empty mask when the face is missing.
    Mask Render(const std::string& utf8, Face face, int pixelSize);
    // The same text sized so that its ink is `inkHeight` pixels tall.
    Mask RenderInkHeight(const std::string& utf8, Face face, float inkHeight);
    std::optional<Engine::TextPixels> RenderText(const std::string& utf8, bool bold, int pixelSize,
                                                 int wrapWidth) override;

private:
    std::string dir_;
    bool ok_ = false;
    std::map<std::pair<Face, int>, TTF_Font*> open_;
    std::map<std::string, Mask> sized_;  // RenderInkHeight results: card indices repeat a lot
};

}  // namespace Art
