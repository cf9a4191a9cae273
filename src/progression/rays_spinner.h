#pragma once
#include "platform/engine/component.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

// Turns its object endlessly at a steady rate while spinning (the rays behind a star or a
// booster). Driven per frame rather than by an endless tween, so a resting scene has no
// running tweens.
class RaysSpinner : public Engine::Component {
public:
    float degrees = 90;  // per `seconds`
    float seconds = 5;
    bool spinning = false;

    void Spin(float turnDegrees, float turnSeconds) {
        degrees = turnDegrees;
        seconds = turnSeconds;
        spinning = true;
    }
    void Stop(bool resetRotation) {
        spinning = false;
        if (resetRotation) transform().localRotation = 0;
    }

protected:
    void Update() override {
        if (spinning && seconds > 0)
            transform().localRotation += degrees / seconds * Engine::Time::deltaTime();
    }
};
