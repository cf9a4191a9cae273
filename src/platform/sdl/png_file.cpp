/*
 * Turns the pixels into a temporary SDL surface, which is freed whether or not the PNG could be
 * saved.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/sprite_cache.h"

namespace PeaksSdl {

bool WritePng(const std::string& path, const Engine::SpritePixels& pixels) {
    SDL_Surface* s = SurfaceOf(pixels);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace PeaksSdl
