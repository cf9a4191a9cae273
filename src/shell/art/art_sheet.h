#pragma once
#include "shell/art/fonts.h"
#include "shell/art/raster.h"

namespace Art {

// Every sprite the art draws on one picture, cards at `cardWidth` pixels: for designers.
Image PaintArtSheet(Fonts& fonts, int cardWidth);

}  // namespace Art
