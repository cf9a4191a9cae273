#pragma once
#include <array>
#include <cstdint>

#include "platform/engine/component.h"

class CoinsUI;

// The score bar with its three star marks, the star widget and the coin counter of the game
// scene. It keeps what is shown; the HUD draws it.
class ScoresUI : public Engine::Component {
public:
    CoinsUI* coinsUI = nullptr;  // designer-set

    void UpdateCoinsUI(std::int32_t coins);
    // Moves the bar to `score` of `max` over `duration` seconds.
    void UpdateScoreUI(float max, float score, float duration);
    // Shows a new star count (the widget's own animation).
    void UpdateStars(std::int32_t starsAmount);
    // Places the three marks at the given fractions of the bar.
    void PlaceStars(float s1, float s2, float s3);
    // Restores the bar and the stars at once.
    void LoadScore(float score, float max);
    void LoadStars(std::int32_t starsAmount);

    float barValue() const { return barValue_; }  // 0..1 as drawn now
    float barTarget() const { return barTarget_; }
    const std::array<float, 3>& starMarks() const { return starMarks_; }
    std::int32_t starsShown() const { return starsShown_; }

private:
    Engine::Routine MoveBar(float from, float to, float duration);

    float barValue_ = 0, barTarget_ = 0;
    std::array<float, 3> starMarks_{};
    std::int32_t starsShown_ = 0;
    Engine::RoutineHandle barRoutine_;
};
