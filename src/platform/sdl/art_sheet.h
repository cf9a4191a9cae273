#pragma once
#include <string>

namespace Art {
class Fonts;
}

namespace PeaksSdl {

// Every sprite the art draws on one PNG, cards at `cardWidth` pixels: for designers.
bool WriteArtSheet(Art::Fonts& fonts, const std::string& path, int cardWidth);

}  // namespace PeaksSdl
