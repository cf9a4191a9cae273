#pragma once

union SDL_Event;

namespace Engine {
class InputSystem;
}

namespace PeaksSdl {

// Mouse and touch reach the engine through the same path as pointer presses, moves and
// releases in screen pixels (bottom-left origin); Escape and the Android back key are the
// back key.
class SdlInput {
public:
    // `pixelsPerPoint` turns window points into output pixels; `outputHeight` flips y.
    void SetScreen(float pixelsPerPoint, int outputWidth, int outputHeight);
    // True when the event was input for the game.
    bool Handle(const SDL_Event& e, Engine::InputSystem& input);

private:
    enum class Phase { Down, Move, Up, Cancel };
    void Pointer(Engine::InputSystem& input, Phase phase, int id, float pixelX, float pixelYFromTop);

    float pixelsPerPoint_ = 1;
    int width_ = 1, height_ = 1;
    bool mouseDown_ = false;
};

}  // namespace PeaksSdl
