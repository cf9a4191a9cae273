/*
 * Turns a draw list into JSON with three arrays, backdrop, sprites and ui, each in the list's own
 * order. The list measures y upwards from the bottom, so each y is flipped against the screen
 * height. World sprites also go through the camera's visible rectangle to become pixels.
 */
#include "platform/sdl/draw_list_json.h"

#include "platform/engine/draw_list.h"
#include "platform/engine/sorting_layers.h"

namespace PeaksSdl {

namespace {

// An unknown value gives an empty name, so the sprite's entry still has its layer key.
std::string LayerName(int value) {
    for (const Engine::SortingLayer& l : Engine::SortingLayers::layers())
        if (l.value == value) return l.name;
    return "";
}

}  // namespace

nlohmann::ordered_json DrawListToJson(const Engine::DrawList& list) {
    nlohmann::ordered_json j;
    j["width"] = list.screenWidth;
    j["height"] = list.screenHeight;
    const float h = static_cast<float>(list.screenHeight);
    auto backdrop = nlohmann::ordered_json::array();
    for (const Engine::UIDraw& d : list.backdrop) {
        // A rectangle's top edge is its y plus its height before the flip: at height 600, y 100
        // and height 50 give 450.
        backdrop.push_back({{"sprite", d.spriteName},
                            {"x", d.screenRect.x},
                            {"y", h - d.screenRect.y - d.screenRect.height},
                            {"width", d.screenRect.width},
                            {"height", d.screenRect.height}});
    }
    j["backdrop"] = backdrop;
    // Made as an array from the start, so a frame without sprites or a usable camera writes [] and
    // not null.
    auto sprites = nlohmann::ordered_json::array();
    // An empty visible rectangle would divide by zero below.
    if (list.hasCamera && list.camera.visibleRect.width > 0 && list.camera.visibleRect.height > 0) {
        const Engine::Rect& vr = list.camera.visibleRect;
        // Pixels per world unit: a view 16 units wide on 1920 pixels gives 120, so a sprite 2
        // units wide is written as 240.
        const float ppuX = list.screenWidth / vr.width, ppuY = list.screenHeight / vr.height;
        for (const Engine::SpriteDraw& s : list.sprites) {
            sprites.push_back({{"sprite", s.spriteName},
                               {"world", {s.position.x, s.position.y}},
                               {"x", (s.position.x - vr.x) * ppuX},
                               {"y", h - (s.position.y - vr.y) * ppuY},
                               {"width", s.size.x * ppuX},
                               {"height", s.size.y * ppuY},
                               {"rotation", s.rotation},
                               {"alpha", s.color.a},
                               {"layer", LayerName(s.layerValue)},
                               {"order", s.sortingOrder}});
        }
    }
    j["sprites"] = sprites;
    auto ui = nlohmann::ordered_json::array();
    for (const Engine::UIDraw& d : list.ui) {
        nlohmann::ordered_json e;
        e["kind"] = d.kind == Engine::UIDraw::Kind::Image ? "image" : "text";
        if (d.kind == Engine::UIDraw::Kind::Image)
            e["sprite"] = d.spriteName;
        else
            e["text"] = d.text;
        e["x"] = d.screenRect.x;
        e["y"] = h - d.screenRect.y - d.screenRect.height;
        e["width"] = d.screenRect.width;
        e["height"] = d.screenRect.height;
        e["alpha"] = d.color.a;
        ui.push_back(std::move(e));
    }
    j["ui"] = ui;
    return j;
}

}  // namespace PeaksSdl
