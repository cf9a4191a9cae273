#pragma once
#include <string>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/math.h"
#include "platform/engine/text.h"

namespace Engine {

class World;

// What a backend needs to draw one frame, as plain data. The backdrop comes first (screen-filling
// images the game puts under everything, in screen pixels); then world sprites, bottom to top,
// in world units for the camera; then interface elements bottom to top, in screen pixels
// (bottom-left origin), alpha already multiplied through their canvas groups.

struct CameraView {
    Vector3 position{};
    float orthographicSize = 5;
    float aspect = 1;
    Color backgroundColor{};
    Rect visibleRect{};
    bool operator==(const CameraView&) const = default;
};

struct SpriteDraw {
    std::string spriteName;
    Vector3 position{};
    float rotation = 0;  // degrees, counter-clockwise
    Vector2 size{};      // world units, scale included
    Color color{};
    bool flipX = false, flipY = false;
    int layerValue = 0;  // sorting layer order
    int sortingOrder = 0;
    bool operator==(const SpriteDraw&) const = default;
};

struct UIDraw {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    int canvasSortingOrder = 0;
    Rect screenRect{};
    Vector2 pivot{0.5f, 0.5f};  // rotation centre, as a fraction of the rectangle
    float rotation = 0;
    Color color{};
    // Images.
    std::string spriteName;
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Texts.
    std::string text;
    std::string font;
    float fontSizePixels = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool operator==(const UIDraw&) const = default;
};

struct DrawList {
    int screenWidth = 0, screenHeight = 0;
    bool hasCamera = false;
    CameraView camera{};
    std::vector<UIDraw> backdrop;
    std::vector<SpriteDraw> sprites;
    std::vector<UIDraw> ui;
    bool operator==(const DrawList&) const = default;
    void Clear();
};

// Collects what the current world shows into `out`. Without a camera no sprites are drawn;
// sprites outside the camera's view are left out.
void BuildDrawList(DrawList& out);
DrawList BuildDrawList();

}  // namespace Engine
