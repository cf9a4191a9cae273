// Every test of the SDL side runs without a screen, a sound card or a GPU: offscreen video,
// the dummy sound driver and software drawing, set before anything starts SDL. EGL is kept
// from loading: software drawing does not use it, and Mesa's EGL leaks into sanitizer runs.
#include <cstdlib>

namespace {

const bool kHeadlessSdl = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
    return true;
}();

}  // namespace
