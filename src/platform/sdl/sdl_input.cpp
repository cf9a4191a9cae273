/*
 * Sorts SDL events by type and pushes presses, drags, wheel turns and back keys into the engine's
 * input system. Handle scales mouse points by pixelsPerPoint_ and finger positions by the output
 * size, then Pointer flips y and forwards the phase. SetScreen has to run again when the window
 * changes, because both steps rely on its sizes. mouseDown_ ties press, motion, release and focus
 * loss together.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include "platform/engine/input_system.h"

namespace PeaksSdl {

namespace {

// The mouse is pointer 0; fingers are numbered from 1 on.
int FingerId(SDL_FingerID f) {
    // Keeps the low 14 bits, so ids run from 1 to 16384 and finger 0 becomes 1.
    return 1 + static_cast<int>(f & 0x3FFF);
}

}  // namespace

void SdlInput::SetScreen(float pixelsPerPoint, int outputWidth, int outputHeight) {
    pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    width_ = outputWidth > 0 ? outputWidth : 1;
    height_ = outputHeight > 0 ? outputHeight : 1;
}

void SdlInput::Pointer(Engine::InputSystem& input, Phase phase, int id, float px, float pyTop) {
    // SDL counts y from the top: with a height of 1080, 80 becomes 1000.
    Engine::Vector2 p{px, static_cast<float>(height_) - pyTop};
    switch (phase) {
        case Phase::Down:
            input.PushPointerDown(p, id);
            break;
        case Phase::Move:
            input.PushPointerMove(p, id);
            break;
        case Phase::Up:
            input.PushPointerUp(p, id);
            break;
        case Phase::Cancel:
            input.PushPointerCancel(id);
            break;
    }
}

bool SdlInput::Handle(const SDL_Event& e, Engine::InputSystem& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event under this id; taking it would press
            // twice, as the finger event is handled below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            mouseDown_ = true;
            Pointer(input, Phase::Down, 0, e.button.x * pixelsPerPoint_, e.button.y * pixelsPerPoint_);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            Pointer(input, Phase::Move, 0, e.motion.x * pixelsPerPoint_, e.motion.y * pixelsPerPoint_);
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release without a known press, such as one after focus was lost, is dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return false;
            mouseDown_ = false;
            Pointer(input, Phase::Up, 0, e.button.x * pixelsPerPoint_, e.button.y * pixelsPerPoint_);
            return true;
        case SDL_MOUSEWHEEL:
            input.PushWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -static_cast<float>(e.wheel.y)
                                                                        : static_cast<float>(e.wheel.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Phase phase = e.type == SDL_FINGERDOWN ? Phase::Down
                          : e.type == SDL_FINGERUP ? Phase::Up
                                                   : Phase::Move;
            // Finger positions are fractions of the window: 0.5 at a width of 1920 gives 960.
            Pointer(input, phase, FingerId(e.tfinger.fingerId), e.tfinger.x * width_, e.tfinger.y * height_);
            return true;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) return false;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                input.PushBack();
                return true;
            }
            return false;
        case SDL_WINDOWEVENT:
            // The release may go to another window, so the press is cancelled here rather than
            // left hanging.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
                mouseDown_ = false;
                input.PushPointerCancel(0);
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace PeaksSdl
