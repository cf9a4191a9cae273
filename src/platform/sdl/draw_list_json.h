#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
struct DrawList;
}

namespace PeaksSdl {

// What a frame shows, in the output's pixels with the origin at the top-left (as in the PNG):
// the backdrop, world sprites with their centre, size and turn, then interface images and texts
// with their rectangles. Written next to screenshots so a check can find what it looks for in the picture.
nlohmann::ordered_json DrawListToJson(const Engine::DrawList& list);

}  // namespace PeaksSdl
