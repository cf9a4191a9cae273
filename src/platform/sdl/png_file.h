#pragma once
#include <string>

#include "platform/engine/sprite_source.h"

namespace PeaksSdl {

// Writes the pixels (margin included) as a PNG file; false when it cannot.
bool WritePng(const std::string& path, const Engine::SpritePixels& pixels);

}  // namespace PeaksSdl
