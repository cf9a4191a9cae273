#pragma once
#include "platform/engine/component.h"

// The "combo" burst shown when a chain reaches its top: grows in, waits, shrinks out turning.
// It keeps what is shown; the HUD draws it.
class ComboPopup : public Engine::Component {
public:
    // Designer-set timings.
    float scaleDuration = 0.3f;
    float disappearDuration = 0.3f;
    float rotationDuration = 0.3f;
    float rotationAmount = 30;
    float animDelay = 0.6f;

    void ShowCombo();

    bool visible() const { return visible_; }
    bool particlesPlaying() const { return particles_; }
    int timesShown() const { return timesShown_; }

private:
    Engine::Routine Animate();

    Engine::RoutineHandle routine_;
    bool visible_ = false;
    bool particles_ = false;
    int timesShown_ = 0;
};
